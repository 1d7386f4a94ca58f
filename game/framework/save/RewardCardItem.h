#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/save/CardEnum.h"

#include <memory>

namespace game {

// One item of a reward. Each Init sets Type and the fields of its kind and leaves the others as they were.
// A gun or skill card shares its table row; an equipment or attachment card usually owns a rolled copy.
class RewardCardItem
{
public:
    CardEnum Type = CardEnum::TATTO;
    int Count = 0;  // gun or skill cards; 1 for items and tattoos; 0 for money and gold bars
    std::shared_ptr<::game::GunData> GunData;
    std::shared_ptr<::game::SkillData> SkillData;
    std::shared_ptr<::game::EquipData> EquipData;
    std::shared_ptr<::game::WeaponEquipData> WeaponEquipData;
    int Money = 0;         // amount of a MONEY or BULLION card
    bool isMoney = false;  // true on a MONEY card, false on a BULLION card
    int TottaID = 0;       // tattoo id of a TATTO card

    void Init(CardEnum kind, std::shared_ptr<::game::GunData> data, int count);
    void Init(CardEnum kind, std::shared_ptr<::game::SkillData> data, int count);
    void Init(CardEnum kind, std::shared_ptr<::game::EquipData> data);
    void Init(CardEnum kind, std::shared_ptr<::game::WeaponEquipData> data);
    void Init(CardEnum kind, int id);
    void Init(CardEnum kind, int money, bool isMoneyCard);

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void RewardCardItem::VisitFields(Visitor&& visit)
{
    visit(FieldName("Type"), &RewardCardItem::Type);
    visit(FieldName("Count"), &RewardCardItem::Count);
    visit(FieldName("GunData"), &RewardCardItem::GunData);
    visit(FieldName("SkillData"), &RewardCardItem::SkillData);
    visit(FieldName("EquipData"), &RewardCardItem::EquipData);
    visit(FieldName("WeaponEquipData"), &RewardCardItem::WeaponEquipData);
    visit(FieldName("Money"), &RewardCardItem::Money);
    visit(FieldName("isMoney"), &RewardCardItem::isMoney);
    visit(FieldName("TottaID"), &RewardCardItem::TottaID);
}

}  // namespace game
