/*
 * Fills a reward card in place, with one overload per payload type. The kind is stored as given
 * and not compared with the payload, so the caller must pass a matching pair.
 */
#include "game/framework/save/RewardCardItem.h"

namespace game {

void RewardCardItem::Init(CardEnum kind, std::shared_ptr<::game::GunData> data, int count)
{
    Type = kind;
    GunData = std::move(data);
    Count = count;
}

void RewardCardItem::Init(CardEnum kind, std::shared_ptr<::game::SkillData> data, int count)
{
    Type = kind;
    SkillData = std::move(data);
    Count = count;
}

void RewardCardItem::Init(CardEnum kind, std::shared_ptr<::game::EquipData> data)
{
    Type = kind;
    EquipData = std::move(data);
    Count = 1;
}

void RewardCardItem::Init(CardEnum kind, std::shared_ptr<::game::WeaponEquipData> data)
{
    Type = kind;
    WeaponEquipData = std::move(data);
    Count = 1;
}

void RewardCardItem::Init(CardEnum kind, int id)
{
    Type = kind;
    TottaID = id;
    Count = 1;
}

// Leaves Count untouched, so a fresh money or gold bar card keeps 0. The bool argument is what
// separates this overload from the id one.
void RewardCardItem::Init(CardEnum kind, int money, bool isMoneyCard)
{
    Type = kind;
    Money = money;
    isMoney = isMoneyCard;
}

}  // namespace game
