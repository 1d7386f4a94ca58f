#include "game/framework/state/MediumManager.h"

namespace game {

namespace {

template <class T>
T& Ensure(std::optional<T>& value)
{
    if (!value) value.emplace();
    return *value;
}

void FillFlags(SaveList<bool>& flags)
{
    auto& list = Ensure(flags);
    if (list.empty()) list.assign(100, false);
}

}  // namespace

void MediumManager::FirstBalanceSaveData()
{
    SaveData& data = SaveData::Instance();
    PlayerData& player = data.PlayerData;

    CountryCount = 42;
    AvatarCount = 24;
    if (player.PlayerName.empty()) player.PlayerName = "Player";
    // Saves from before the player's level followed the rank stayed at level 1 whatever their rank.
    data.RaisePlayerLevelToRank();
    if (data.ShowRateLevel == 0) {
        data.ShowRateLevel = data.GamePlayTotal + 3;
        data.RateShowInterval = 4;
    }

    auto& guns = Ensure(data.SaveGunDataDic);
    auto& skills = Ensure(data.SaveSkillDataDic);
    const auto addGun = [&guns](int id) { guns.emplace(id, std::make_shared<SaveGunData>(0, 1)); };
    if (guns.empty()) skills.emplace(1, std::make_shared<SaveSkillData>(1, 1));
    auto& selected = Ensure(player.PlayerSelectSkill);
    if (selected.empty()) selected.push_back(1);
    // A picked gun whose entry the save lost (damaged or edited by hand) is owned again as a starting gun, so that
    // the arsenal and the battle show the player's pick and not an empty slot.
    const auto ownPick = [&guns](int& pick, int first) {
        if (pick == 0) pick = first;
        std::shared_ptr<SaveGunData>& entry = guns[pick];
        if (!entry) entry = std::make_shared<SaveGunData>(0, 1);
    };
    ownPick(player.MainWeapon, 1);
    ownPick(player.SubWeapon, 2);
    if (!guns.contains(3)) addGun(3);

    Ensure(player.PlayerEquipEquipDic);
    Ensure(player.PlayerSpaceEquipList);
    Ensure(player.PlayerSpaceWeaponEquipList);

    Ensure(data.FreeLevelRewards);
    FillFlags(data.IsGetFreeReward);
    Ensure(data.HighLevelRewards);
    FillFlags(data.IsGetHighReward);

    auto& tattoos = Ensure(data.SaveTattoDataList);
    if (tattoos.empty()) tattoos.push_back(1);

    Ensure(data.MissionStarCountList);
    Ensure(data.MissionReceivedCountList);
    auto& lockTimes = Ensure(data.MissionLockDataTimeList);
    if (lockTimes.empty()) lockTimes.assign(3, engine::DateTime::Now() - engine::TimeSpan::FromMinutes(15));

    SetBadGuys();

    auto& bonuses = Ensure(data.SavePurchaseDataDic);
    for (const auto& offer : m_purchaseDatas) {
        if (offer->PurchaseRewardEnum != ::game::PurchaseRewardEnum::Gold || bonuses.contains(offer->ID)) continue;
        auto bonus = std::make_shared<PurchaseReward>();
        bonus->Bei = 2;
        bonus->RemoveAd = 1;
        bonuses.emplace(offer->ID, std::move(bonus));
    }

    Ensure(data.CollectEquipList);
}

}  // namespace game
