/*
 * Holds the shop's lookups and small calculations as free functions without state of their own.
 * Bonus finds an offer's record in the save, and Badges takes that pointer even when it is null.
 * Amount turns catalogue text into a number or an empty optional, which callers must check before
 * charging or paying.
 */
#include "game/menus/progression/ShopRules.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

namespace game::ShopRules {

std::string Shown(const std::string& catalogueText)
{
    struct Word
    {
        const char* catalogue;
        const char* key;
        const char* english;
    };
    static constexpr Word Words[] = {
        {"金钱", "1232", "MONEY"}, {"黄金", "1233", "GOLD"}, {"敬请期待", "1369", "COMING SOON"}};
    // The whole text must match a word; anything else, prices and amounts included, is returned
    // unchanged.
    for (const Word& word : Words)
        if (catalogueText == word.catalogue) return MediumManager::Instance()->LocalTextOr(word.key, word.english);
    return catalogueText;
}

// The upper bounds are exclusive: 499 gives 4 and 500 gives 8.
int CardFlyInCount(int price)
{
    if (price < 100) return 2;
    if (price < 500) return 4;
    if (price < 4000) return 8;
    return 12;
}

// Unlike CardFlyInCount, the bounds are inclusive: 500 gives 4 and 501 gives 8. Above 10000 the
// result is 0.
int PackFlyInCount(int amount)
{
    if (amount <= 100) return 2;
    if (amount <= 500) return 4;
    if (amount <= 4000) return 8;
    if (amount <= 10000) return 12;
    return 0;
}

std::vector<std::string> Badges(const PurchaseReward* bonus)
{
    std::vector<std::string> badges;
    if (!bonus) return badges;
    // A multiplier of 2 with RemoveAd set to 1 gives "2", "ad".
    if (bonus->Bei != 1) badges.push_back(std::to_string(bonus->Bei));
    if (bonus->RemoveAd == 1) badges.emplace_back("ad");
    return badges;
}

std::optional<int> Amount(const PurchaseData& offer, std::string_view text)
{
    const std::optional<int> value = engine::format::ParseInt(text);
    if (!value)
        engine::Log::Error("Shop offer " + std::to_string(offer.ID) + " has no number in \"" + std::string(text) +
                           "\"");
    return value;
}

std::string BonusSuffix(int bei)
{
    if (bei == 1) return {};
    return "<color=#A5BBFF> * " + std::to_string(bei) + "</color>";
}

// The pointer is borrowed from the save, which keeps ownership; callers must not delete it.
PurchaseReward* Bonus(int offerId)
{
    auto& bonuses = SaveData::Instance().SavePurchaseDataDic;
    if (!bonuses) return nullptr;
    const auto found = bonuses->find(offerId);
    return found == bonuses->end() ? nullptr : found->second.get();
}

std::string ProductId(const PurchaseData& offer)
{
    if (offer.PurchaseRewardEnum == ::game::PurchaseRewardEnum::Permit) return "level_pass";
    return "shop_" + std::to_string(offer.ID);
}

}  // namespace game::ShopRules
