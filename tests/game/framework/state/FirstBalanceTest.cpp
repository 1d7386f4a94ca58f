/*
 * Checks how FirstBalanceSaveData fills the gaps of a save: starting guns and skill, reward lists,
 * rivals, mission locks, purchase bonuses and the rate prompt. Tests bring the shared save into a
 * given state, run the method and compare the result. Together they pin down two sides of the same
 * rule: what is missing gets created, and what the player already has stays. The shop offers are
 * loaded by the fixture's constructor before any test body runs.
 */
#include "tests/game/framework/state/StateFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class FirstBalanceTest : public state_test::StateFixture
{
protected:
    FirstBalanceTest() { manager->AddPurchaseContent(); }
};

TEST_F(FirstBalanceTest, AFreshSaveGetsTheStartingItemsAndCollections)
{
    manager->FirstBalanceSaveData();
    const game::SaveData& save = Save();
    const game::PlayerData& player = save.PlayerData;

    EXPECT_EQ(manager->CountryCount, 42);
    EXPECT_EQ(manager->AvatarCount, 24);
    EXPECT_EQ(player.PlayerName, "Player");
    EXPECT_EQ(save.ShowRateLevel, 3);  // the default save already sets the first rate prompt

    ASSERT_TRUE(save.SaveGunDataDic);
    EXPECT_EQ(save.SaveGunDataDic->size(), 3u);
    for (int id : {1, 2, 3}) {
        ASSERT_TRUE(save.SaveGunDataDic->contains(id)) << id;
        const auto& gun = *save.SaveGunDataDic->at(id);
        // An owned gun starts at level 0 with GunHave set to 1, so the level alone does not tell
        // whether a gun is owned. Skills start at level 1 instead.
        EXPECT_EQ(gun.GunLevel, 0);
        EXPECT_EQ(gun.GunHave, 1);
    }
    EXPECT_EQ(player.MainWeapon, 1);
    EXPECT_EQ(player.SubWeapon, 2);
    // The check on the optional comes first so that contains() is not called on an unset
    // dictionary, and ASSERT stops the test before at(1) could throw.
    ASSERT_TRUE(save.SaveSkillDataDic && save.SaveSkillDataDic->contains(1));
    EXPECT_EQ(save.SaveSkillDataDic->at(1)->SkillLevel, 1);
    EXPECT_EQ(*player.PlayerSelectSkill, std::vector<int>{1});
    EXPECT_EQ(*save.SaveTattoDataList, std::vector<int>{1});

    // The claim lists are created at their full size of 100 with each flag false, whereas the
    // reward lists below are created but left empty.
    EXPECT_EQ(*save.IsGetFreeReward, std::vector<bool>(100, false));
    EXPECT_EQ(*save.IsGetHighReward, std::vector<bool>(100, false));
    EXPECT_TRUE(save.FreeLevelRewards && save.FreeLevelRewards->empty());
    EXPECT_TRUE(save.HighLevelRewards && save.HighLevelRewards->empty());

    // Each lock time lies 15 minutes before the fixture's clock, 11:45 if it reads 12:00. The
    // clock does not move during the test, so the times can be compared exactly.
    const engine::DateTime locked = clock.Now() - engine::TimeSpan::FromMinutes(15);
    EXPECT_EQ(*save.MissionLockDataTimeList, std::vector<engine::DateTime>(3, locked));
    EXPECT_TRUE(save.MissionStarCountList && save.MissionReceivedCountList);

    EXPECT_EQ(save.BadGuysList->size(), 10u);

    ASSERT_TRUE(save.SavePurchaseDataDic);
    std::vector<int> bonusIds;
    for (const auto& [id, bonus] : *save.SavePurchaseDataDic) {
        bonusIds.push_back(id);
        EXPECT_EQ(bonus->Bei, 2);
        EXPECT_EQ(bonus->RemoveAd, 1);
    }
    // Comparing vectors also fixes the order in which the dictionary hands out its entries.
    EXPECT_EQ(bonusIds, (std::vector<int>{9, 10, 11, 12}));

    EXPECT_TRUE(player.PlayerEquipEquipDic && player.PlayerSpaceEquipList && player.PlayerSpaceWeaponEquipList);
    EXPECT_TRUE(save.CollectEquipList && save.CollectEquipList->empty());
}

// Everything but the timestamps, which a second run must leave as the first left them.
nlohmann::json Snapshot(const game::SaveData& save)
{
    // The optionals are read without a check, so FirstBalanceSaveData has to have filled the save
    // before this is called.
    nlohmann::json json;
    for (const auto& [id, gun] : *save.SaveGunDataDic)
        json["guns"].push_back({id, gun->GunLevel, gun->GunCardNum});
    for (const auto& [id, skill] : *save.SaveSkillDataDic)
        json["skills"].push_back({id, skill->SkillLevel});
    json["selected"] = *save.PlayerData.PlayerSelectSkill;
    json["tattoos"] = *save.SaveTattoDataList;
    json["free"] = *save.IsGetFreeReward;
    json["rivals"] = *save.BadGuysList;
    json["avatars"] = *save.BadGuysAvater;
    json["locks"] = save.MissionLockDataTimeList->size();
    json["bonuses"] = save.SavePurchaseDataDic->size();
    json["weapons"] = {save.PlayerData.MainWeapon, save.PlayerData.SubWeapon};
    json["rate"] = {save.ShowRateLevel, save.RateShowInterval};
    return json;
}

TEST_F(FirstBalanceTest, AnUnsetRatePromptIsScheduledFromTheBattlesPlayed)
{
    // Zero in both fields stands for a prompt that was never scheduled; a fresh save already has 3
    // here and would not reach this case.
    Save().ShowRateLevel = 0;
    Save().RateShowInterval = 0;
    Save().GamePlayTotal = 7;
    manager->FirstBalanceSaveData();
    // With 7 battles played the prompt is due at 10, three battles later, and the interval is set
    // along with it.
    EXPECT_EQ(Save().ShowRateLevel, 10);
    EXPECT_EQ(Save().RateShowInterval, 4);
}

TEST_F(FirstBalanceTest, RunningTwiceChangesNothingTheSecondTime)
{
    manager->FirstBalanceSaveData();
    const nlohmann::json first = Snapshot(Save());
    // A prompt scheduled anew would move with the 30 battles, and the extra day takes the clock
    // far past the lock times. Neither may alter a save that has already been filled.
    Save().GamePlayTotal = 30;
    clock.Advance(engine::TimeSpan::FromDays(1));
    manager->FirstBalanceSaveData();
    EXPECT_EQ(Snapshot(Save()), first);
}

TEST_F(FirstBalanceTest, ASaveWithGunsButNoSelectedSkillSelectsSkillOneWithoutOwningIt)
{
    Save().PlayerData.MainWeapon = 5;
    Save().PlayerData.SubWeapon = 6;
    OwnGun(5);
    OwnGun(6);
    // The selection is present but empty, which has to be treated like a missing one.
    Save().PlayerData.PlayerSelectSkill = std::vector<int>{};
    manager->FirstBalanceSaveData();
    EXPECT_EQ(*Save().PlayerData.PlayerSelectSkill, std::vector<int>{1});
    // On a fresh save skill 1 is both owned and selected; here it is only selected. Code that
    // looks up a selected skill therefore has to allow for an id without an entry.
    EXPECT_TRUE(Save().SaveSkillDataDic->empty());
    // Only gun 3 is missing from a save that already has its weapons.
    EXPECT_EQ(Save().SaveGunDataDic->size(), 3u);
    EXPECT_EQ(Save().PlayerData.MainWeapon, 5);
}

// A save from before the player's level followed the rank (level 1 at any rank) opens the level pass up to its
// rank; a higher level is kept, and the pass's stored rewards and claims are left as they were.
TEST_F(FirstBalanceTest, AnOldSavesPlayerLevelCatchesUpWithItsRankAndKeepsItsClaims)
{
    // The expected level is the larger of the two inputs: 1 at rank 9 rises to 9, 12 at rank 9
    // stays 12, and 0 at rank 1 becomes 1.
    struct Case
    {
        int playerLevel, rankLevel, expected;
    };
    // The cases share one save, so each sets the fields it depends on; everything else keeps what
    // the previous run filled in.
    for (const Case c : {Case{1, 9, 9}, Case{0, 1, 1}, Case{12, 9, 12}, Case{3, 3, 3}}) {
        SCOPED_TRACE(std::to_string(c.playerLevel) + " at rank " + std::to_string(c.rankLevel));
        Save().PlayerData.PlayerLevel = c.playerLevel;
        Save().RankLevel = c.rankLevel;
        Save().IsGetFreeReward = std::vector<bool>(100, false);
        (*Save().IsGetFreeReward)[0] = true;
        // One null entry is enough to tell a kept list from a new one, because a new one would be
        // empty.
        Save().FreeLevelRewards = std::vector<std::shared_ptr<game::RewardCardItem>>{nullptr};
        manager->FirstBalanceSaveData();
        EXPECT_EQ(Save().PlayerData.PlayerLevel, c.expected);
        EXPECT_TRUE((*Save().IsGetFreeReward)[0]);
        EXPECT_EQ(Save().IsGetFreeReward->size(), 100u);
        EXPECT_EQ(Save().FreeLevelRewards->size(), 1u);
    }
}

using GunEntries = game::OrderedMap<int, std::shared_ptr<game::SaveGunData>>;

// The level of every gun entry the save holds, an emptied entry left out.
std::map<int, int> Levels(const GunEntries& guns)
{
    // An id absent from the result means either no entry or a null one, so the test can treat both
    // kinds of loss alike.
    std::map<int, int> levels;
    for (const auto& [id, gun] : guns)
        if (gun) levels[id] = gun->GunLevel;
    return levels;
}

// A save whose gun entries were lost keeps the player's picks and owns them again from level 0; entries that are
// still there are left as they are.
TEST_F(FirstBalanceTest, APickedGunTheSaveLostIsOwnedAgain)
{
    struct Case
    {
        const char* lost;
        std::function<void(GunEntries&)> damage;
    };
    // The second case leaves key 5 in place with a null pointer, while the third removes key 6
    // altogether. A check for the key alone would miss the former.
    const Case cases[] = {
        {"every gun entry", [](GunEntries& guns) { guns.clear(); }},
        {"the main gun's entry emptied", [](GunEntries& guns) { guns[5] = nullptr; }},
        {"the sub gun's entry", [](GunEntries& guns) { guns.erase(6); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lost);
        // Drops what the previous case left behind, so that OwnGun builds the entries from
        // nothing.
        Save().SaveGunDataDic.reset();
        Save().PlayerData.MainWeapon = 5;
        Save().PlayerData.SubWeapon = 6;
        OwnGun(5, 4);
        OwnGun(6, 2);
        c.damage(*Save().SaveGunDataDic);
        // Taken after the damage and before the run, so it holds just the entries that must
        // survive unchanged.
        const std::map<int, int> kept = Levels(*Save().SaveGunDataDic);
        manager->FirstBalanceSaveData();
        EXPECT_EQ(Save().PlayerData.MainWeapon, 5);
        EXPECT_EQ(Save().PlayerData.SubWeapon, 6);
        const std::map<int, int> levels = Levels(*Save().SaveGunDataDic);
        for (int pick : {5, 6}) {
            ASSERT_TRUE(levels.contains(pick)) << pick;
            // With the sub gun erased, kept holds only gun 5 at level 4. Gun 5 must still be at 4
            // afterwards and gun 6 must return at 0, not at its former 2.
            EXPECT_EQ(levels.at(pick), kept.contains(pick) ? kept.at(pick) : 0) << pick;
            // Levels leaves out null entries, so the ASSERT above has also ruled out a null
            // pointer here.
            EXPECT_EQ(Save().SaveGunDataDic->at(pick)->GunHave, 1) << pick;
        }
    }
}

}  // namespace
