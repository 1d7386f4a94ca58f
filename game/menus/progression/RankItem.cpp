/*
 * Fills a leaderboard row from its index alone: place and power are computed, while flag, avatar
 * and name are drawn at random, so refilling a row changes its face.
 */
#include "game/menus/progression/RankItem.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/RankRules.h"

#include <string>

namespace game {

void RankItem::SetItemData(int index, int totalRank)
{
    // Rows count up from the last place: of 100 places, index 0 shows 100 and index 99 shows 1.
    if (engine::Text* rank = text_Rank.Get()) rank->text = std::to_string(totalRank - index);
    const int power = RankRules::RowPower(index, totalRank);
    // The added digit shows ten times the power, so 150 reads 1500; the icon below uses the
    // unscaled 150.
    if (engine::Text* text = text_Power.Get()) text->text = std::to_string(power) + "0";
    const MediumManager* medium = MediumManager::Instance();
    if (engine::Image* flag = image_Country.Get())
        flag->sprite = medium->GetUISprite(SpriteAtlasEnum::CountryAtlas, std::to_string(engine::Random::Range(1, 43)));
    if (engine::Image* avatar = image_Avatar.Get())
        avatar->sprite =
            medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string(engine::Random::Range(1, 25)));
    // Relies on Range leaving out its upper bound; an empty name list leaves the text as it was.
    if (engine::Text* name = text_Name.Get(); name && !medium->array_Name.empty())
        name->text = medium->array_Name[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(medium->array_Name.size())))];
    const int icon = RankRules::RankIconOfPower(power);
    SetRankIcon(icon);
    engine::Log::Info("排位积分名称：" + std::to_string(icon));
}

void RankItem::SetRankIcon(int icon)
{
    if (engine::Image* image = image_Rank.Get())
        image->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::RankIconAtlas, std::to_string(icon));
}

}  // namespace game
