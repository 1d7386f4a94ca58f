/*
 * Moves reward cards into the save and builds a card from the pending open-card state. Credit
 * picks the target by card type and either changes the save and returns true, or logs through
 * Refuse and returns false with nothing changed. FromOpenCard only builds the card; crediting it
 * is a separate step.
 */
#include "game/menus/progression/RewardCardCredit.h"

#include "engine/core/Log.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <string>

namespace game::RewardCardCredit {

namespace {
// Gives null alike for a map not yet created, an unknown id and an empty record, so callers need
// one check.
template <class Record>
Record* Owned(SaveMap<int, std::shared_ptr<Record>>& records, int id)
{
    if (!records) return nullptr;
    const auto found = records->find(id);
    return found == records->end() ? nullptr : found->second.get();
}

template <class T>
void Append(SaveList<T>& list, T item)
{
    // The list may not exist in the save yet, so it is created on the first item.
    if (!list) list.emplace();
    list->push_back(std::move(item));
}

// Returns false so that a caller can log and fail in a single return statement.
bool Refuse(const std::string& what)
{
    engine::Log::Error("A reward card of " + what + " cannot be credited; it is skipped");
    return false;
}
}  // namespace

bool Credit(SaveData& save, const RewardCardItem& card)
{
    switch (card.Type) {
    case CardEnum::WEAPON: {
        if (!card.GunData) return Refuse("no gun");
        SaveGunData* gun = Owned(save.SaveGunDataDic, card.GunData->ID);
        if (!gun) return Refuse("gun " + std::to_string(card.GunData->ID) + ", which is not owned");
        // Cards add up on the owned record; a gun the player lacks is refused above rather than
        // created here.
        gun->GunCardNum += card.Count;
        return true;
    }
    case CardEnum::SKILL: {
        if (!card.SkillData) return Refuse("no skill");
        SaveSkillData* skill = Owned(save.SaveSkillDataDic, card.SkillData->ID);
        if (!skill) return Refuse("skill " + std::to_string(card.SkillData->ID) + ", which is not owned");
        skill->SkillCard += card.Count;
        return true;
    }
    case CardEnum::EQUIP:
        if (!card.EquipData) return Refuse("no equipment");
        Append(save.PlayerData.PlayerSpaceEquipList, card.EquipData);
        return true;
    case CardEnum::WEAPONEQUIP:
        if (!card.WeaponEquipData) return Refuse("no attachment");
        Append(save.PlayerData.PlayerSpaceWeaponEquipList, card.WeaponEquipData);
        return true;
    case CardEnum::TATTO: {
        auto& owned = save.SaveTattoDataList;
        if (!owned) owned.emplace();
        // A tattoo is kept once: crediting one already owned leaves the list as it is and still
        // counts as success.
        if (std::find(owned->begin(), owned->end(), card.TottaID) == owned->end()) owned->push_back(card.TottaID);
        return true;
    }
    case CardEnum::MONEY:
    case CardEnum::BULLION:
        // Sums leave the switch and end in the refusal below.
        break;
    }
    return Refuse("money or gold bars");
}

std::shared_ptr<RewardCardItem> FromOpenCard(const MediumManager& medium)
{
    auto card = std::make_shared<RewardCardItem>();
    switch (medium.OpenCardType) {
    case CardEnum::WEAPON:
        card->Init(CardEnum::WEAPON, medium.OpenGunData, medium.CardCount);
        break;
    case CardEnum::SKILL:
        card->Init(CardEnum::SKILL, medium.OpenSkillData, medium.CardCount);
        break;
    case CardEnum::EQUIP:
        // Equipment, attachments and tattoos are passed without the card count, unlike guns and
        // skills.
        card->Init(CardEnum::EQUIP, medium.OpenEquipData);
        break;
    case CardEnum::WEAPONEQUIP:
        card->Init(CardEnum::WEAPONEQUIP, medium.OpenWeaponEquipData);
        break;
    case CardEnum::TATTO:
        card->Init(CardEnum::TATTO, medium.OpenTattoID);
        break;
    case CardEnum::MONEY:
    case CardEnum::BULLION:
        // Both kinds of sum share this call; the last argument is true for money and false for
        // gold bars.
        card->Init(medium.OpenCardType, medium.CardCount, medium.OpenCardType == CardEnum::MONEY);
        break;
    }
    return card;
}

}  // namespace game::RewardCardCredit
