/*
 * Decides what a level of the pass grants and keeps the outcome in the save's lists. RewardOf
 * serves a stored track: it fills the list up to the asked level through MakeReward, then replaces
 * an entry that HasContent rejects. MakeReward turns to the free or the premium table, where the
 * level's remainder fixes the kind of card and the level itself scales the amounts. Items, guns,
 * skills and tattoos are drawn through GetRewardCommon, so making the same level twice can give
 * different cards.
 */
#include "game/menus/progression/LevelPassRules.h"

#include "engine/core/Random.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"

namespace game::LevelPassRules {

namespace {
// A card of a random owned gun, or, half the time and when the player owns a skill, of a random owned skill.
std::shared_ptr<RewardCardItem> GunOrSkillCard(int count)
{
    const GetRewardCommon& maker = GetRewardCommon::Instance();
    auto card = std::make_shared<RewardCardItem>();
    const bool gun = engine::Random::Value() > 0.5f;
    const auto& skills = SaveData::Instance().SaveSkillDataDic;
    if (!gun && skills && !skills->empty())
        card->Init(CardEnum::SKILL, maker.GetARandomAlreadyHasSkillData(), count);
    else
        card->Init(CardEnum::WEAPON, maker.GetARandomAlreadyHasGunData(), count);
    return card;
}

std::shared_ptr<RewardCardItem> Amount(CardEnum kind, int amount)
{
    auto card = std::make_shared<RewardCardItem>();
    card->Init(kind, amount, kind == CardEnum::MONEY);
    return card;
}

std::shared_ptr<RewardCardItem> FreeReward(int level)
{
    // Level 7 leaves 3, so it grants 700 money; level 8 leaves 0 and gets a gun or skill card with
    // a count of 40.
    switch (level % 4) {
    case 1:
        return Amount(CardEnum::BULLION, level);
    case 2: {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::WEAPONEQUIP, GetRewardCommon::Instance().GetAWeaponEquipData(nullptr, false, 0));
        return card;
    }
    case 3:
        return Amount(CardEnum::MONEY, level * 100);
    default:
        return GunOrSkillCard(level * 5);
    }
}

std::shared_ptr<RewardCardItem> PremiumReward(int level)
{
    // Level 7 leaves 2, so it grants 35 gold; level 9 leaves 4, so 4500 money; level 10 leaves 0
    // and gets a gun or skill card with a count of 300.
    switch (level % 5) {
    case 1: {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::TATTO, GetRewardCommon::Instance().GetARandomTattoCardID());
        return card;
    }
    case 2:
        return Amount(CardEnum::BULLION, level * 5);
    case 3: {
        auto card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::EQUIP, GetRewardCommon::Instance().GetAEquipData(nullptr, false, 0));
        return card;
    }
    case 4:
        return Amount(CardEnum::MONEY, level * 500);
    default:
        return GunOrSkillCard(level * 30);
    }
}
}  // namespace

std::shared_ptr<RewardCardItem> MakeReward(bool premium, int level)
{
    return premium ? PremiumReward(level) : FreeReward(level);
}

bool HasContent(const RewardCardItem& card)
{
    switch (card.Type) {
    case CardEnum::EQUIP:
        return card.EquipData != nullptr;
    case CardEnum::WEAPON:
        return card.GunData != nullptr;
    case CardEnum::SKILL:
        return card.SkillData != nullptr;
    case CardEnum::WEAPONEQUIP:
        return card.WeaponEquipData != nullptr;
    // Both currencies keep their amount in Money, and zero counts as lost content.
    case CardEnum::MONEY:
    case CardEnum::BULLION:
        return card.Money != 0;
    case CardEnum::TATTO:
        return card.TottaID != 0;
    }
    return false;
}

std::shared_ptr<RewardCardItem> RewardOf(SaveList<std::shared_ptr<RewardCardItem>>& track, bool premium, int level)
{
    if (!track) track.emplace();
    auto& cards = *track;
    // Levels count from 1. Level 0 would wrap to the largest index and the loop below would keep
    // appending, so callers must pass 1 or more.
    const std::size_t index = static_cast<std::size_t>(level - 1);
    // An entry's place is its level, so gaps are filled in order: with 3 cards stored and level 6
    // asked for, levels 4, 5 and 6 are made.
    while (cards.size() <= index)
        cards.push_back(MakeReward(premium, static_cast<int>(cards.size()) + 1));
    // A reference into the list, taken after it has stopped growing, so the assignments below
    // replace the stored card too.
    std::shared_ptr<RewardCardItem>& card = cards[index];
    // Handled apart from the general remake below, which draws between gun and skill again and
    // could turn the card into a gun. The factors 30 and 5 have to match those in PremiumReward
    // and FreeReward.
    if (card && card->Type == CardEnum::SKILL && !card->SkillData) {
        // A lost skill becomes another owned skill of the same count rule.
        card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::SKILL, GetRewardCommon::Instance().GetARandomAlreadyHasSkillData(),
                   level * (premium ? 30 : 5));
    }
    // A null entry, lost content and a skill redraw that found nothing all end here.
    if (!card || !HasContent(*card)) card = MakeReward(premium, level);
    return card;
}

}  // namespace game::LevelPassRules
