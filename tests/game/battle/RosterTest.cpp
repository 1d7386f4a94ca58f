/*
 * Tests how GameManager fills both team lists for a ranked match and creates a single bot for
 * battle royale. BuildRoster writes the rank into the save and then calls the generator; the
 * result is read from OneSportPlayerList, where the player comes first, and TwoSportPlayerList.
 * Random values are checked by range or over several fixed seeds, formulas by worked numbers. The
 * last tests cover the flags that mode starts set and the defaults of a new manager.
 */
#include "engine/core/Random.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

using game::GameManager;
using game::MediumManager;
using game::SaveData;
using game::SportPlayerInfo;
using testing::Each;
using testing::ElementsAre;

namespace {
// A started facade (tables loaded, first-run balance applied) whose player owns guns 1 and 2, of which only gun 2
// has an icon, so every generated participant must carry gun 2.
class RosterTest : public testing_support::EngineFixture
{
protected:
    // A frame runs before the save is edited, so start-up work cannot overwrite the guns and name
    // set here. GameManager comes last and therefore starts with the finished data.
    RosterTest()
    {
        medium = MediumManager::Instance();
        RunFrames(1);
        SaveData& data = SaveData::Instance();
        data.SaveGunDataDic.emplace();
        data.SaveGunDataDic->emplace(1, std::make_shared<game::SaveGunData>(0, 1));
        data.SaveGunDataDic->emplace(2, std::make_shared<game::SaveGunData>(0, 1));
        data.PlayerData.MainWeapon = 1;
        data.PlayerData.PlayerName = "Me";
        // Icons are stored under the gun's name. Dropping them all and restoring only gun 2's
        // leaves the main weapon, gun 1, without one, which separates the rule for the player's
        // gun from the rule for bots.
        medium->m_gunSpriteDic.clear();
        medium->AddGunSprites(GunName(2), engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4)));
        manager = GameManager::Instance();
    }

    std::string GunName(int id) const
    {
        for (const auto& gun : medium->m_gunDatas)
            if (gun->ID == id) return gun->GunName;
        return {};
    }
    int SkillIdOfRow(int row) const { return medium->m_skillDatas.at(row)->ID; }
    // Skips the player at the front of the first list, so a roster must have been built before:
    // begin() + 1 needs that record to exist.
    std::vector<std::shared_ptr<SportPlayerInfo>> Bots() const
    {
        std::vector<std::shared_ptr<SportPlayerInfo>> bots(manager->OneSportPlayerList.begin() + 1,
                                                           manager->OneSportPlayerList.end());
        bots.insert(bots.end(), manager->TwoSportPlayerList.begin(), manager->TwoSportPlayerList.end());
        return bots;
    }
    void BuildRoster(int rankLevel, int rankPoint)
    {
        SaveData::Instance().RankLevel = rankLevel;
        SaveData::Instance().RankPoint = rankPoint;
        manager->SetRankMatchPlayersInfos();
    }

    MediumManager* medium = nullptr;
    GameManager* manager = nullptr;
};

// One rank with its limits: the largest number of skills a bot may carry, and how many leading
// rows of the skill table they may come from.
struct SkillRangeCase
{
    int rankLevel;
    int maxSkills;
    int rows;
};

class RosterSkillTest : public RosterTest, public testing::WithParamInterface<SkillRangeCase>
{};
}  // namespace

TEST_F(RosterTest, TheFirstRecordIsThePlayerWithoutStatsOrSkills)
{
    BuildRoster(3, 40);
    ASSERT_EQ(manager->OneSportPlayerList.size(), 5u);
    ASSERT_EQ(manager->TwoSportPlayerList.size(), 5u);
    const SportPlayerInfo& player = *manager->OneSportPlayerList[0];
    EXPECT_EQ(player.UID, 1000);
    EXPECT_EQ(player.Name, "Me");
    EXPECT_TRUE(player.IsPlayer);
    EXPECT_TRUE(player.IsWin);
    EXPECT_EQ(player.RankPoint, 40);
    ASSERT_TRUE(player.GunData);
    EXPECT_EQ(player.GunData->ID, 1);  // the main weapon, icon or not
    EXPECT_FALSE(player.SkillList);
    EXPECT_EQ(player.Health, 0.0f);
}

TEST_F(RosterTest, UidsNumberBothTeamsAndEveryBotCarriesAnOwnedGunWithAnIcon)
{
    BuildRoster(3, 40);
    std::vector<int> uids;
    for (const auto& info : manager->OneSportPlayerList)
        uids.push_back(info->UID);
    for (const auto& info : manager->TwoSportPlayerList)
        uids.push_back(info->UID);
    // Each uid is the team's base, 1000 or 2000, plus the position in its list, with the player at
    // 1000.
    EXPECT_THAT(uids, ElementsAre(1000, 1001, 1002, 1003, 1004, 2000, 2001, 2002, 2003, 2004));
    for (const auto& bot : Bots()) {
        ASSERT_TRUE(bot->GunData);
        EXPECT_EQ(bot->GunData->ID, 2);
        EXPECT_GE(bot->Avatar, 1);
        EXPECT_LE(bot->Avatar, 24);
        EXPECT_GE(bot->Country, 1);
        EXPECT_LE(bot->Country, 42);
        EXPECT_FALSE(bot->IsPlayer);
    }
}

TEST_F(RosterTest, LowestRankGivesTheWorkedStats)
{
    BuildRoster(1, 0);
    for (const auto& bot : Bots()) {
        // Levels follow the rank in steps of five, starting at (rank - 1) x 5 + 1. Rank 1 gives 1
        // to 4, rank 3 gives 11 to 14 and rank 8 gives 36 to 39.
        EXPECT_GE(bot->Level, 1);
        EXPECT_LE(bot->Level, 4);
        EXPECT_FLOAT_EQ(bot->Health, 10.0f);
        EXPECT_FLOAT_EQ(bot->Damage, 10.0f);
        // The rank divided by 30 is taken off a base of 5, so rank 1 gives about 4.967.
        EXPECT_FLOAT_EQ(bot->Accurate, 5.0f - 1.0f / 30.0f);
        EXPECT_FLOAT_EQ(bot->SkillRange, 0.25f);
        EXPECT_FLOAT_EQ(bot->coverRange, 0.22f);
        ASSERT_TRUE(bot->SkillList);
        EXPECT_THAT(*bot->SkillList, ElementsAre(SkillIdOfRow(0)));
    }
}

TEST_F(RosterTest, RankPointsRaiseHealthAndDamageAndOnlyTeamMatesGetRankPoints)
{
    BuildRoster(8, 200);
    for (const auto& bot : Bots()) {
        // Health comes to 50 and damage to 100. The last 20 in each sum is the share of the 200
        // rank points.
        EXPECT_FLOAT_EQ(bot->Health, 10.0f * 2 + 10.0f + 20.0f);
        EXPECT_FLOAT_EQ(bot->Damage, 80.0f + 20.0f);
        EXPECT_GE(bot->Level, 36);
        EXPECT_LE(bot->Level, 39);
    }
    for (int i = 1; i < 5; ++i) {
        // A team mate's points are drawn around the player's 200, from 5 below to just under 5
        // above.
        EXPECT_GE(manager->OneSportPlayerList[i]->RankPoint, 195);
        EXPECT_LT(manager->OneSportPlayerList[i]->RankPoint, 205);
    }
    for (const auto& opponent : manager->TwoSportPlayerList)
        EXPECT_EQ(opponent->RankPoint, 0);
}

TEST_F(RosterTest, ATeamMatesRankPointsNeverGoBelowZero)
{
    for (int seed = 0; seed < 20; ++seed) {
        engine::Random::InitState(seed);
        // With only 2 points, an offset of -5 would give -3, so the result has to be held at zero.
        // Many seeds are tried because a single draw may not go that low.
        BuildRoster(1, 2);
        for (int i = 1; i < 5; ++i)
            EXPECT_GE(manager->OneSportPlayerList[i]->RankPoint, 0);
    }
}

TEST_P(RosterSkillTest, BotsDrawDistinctSkillsFromTheFirstRowsOfTheTable)
{
    std::set<int> allowed;
    for (int row = 0; row < GetParam().rows; ++row)
        allowed.insert(SkillIdOfRow(row));
    // Collects the list sizes over all seeds. The set is sorted, so its last element is the
    // largest size; comparing that with the limit proves the maximum is really reached and not
    // merely respected.
    std::set<std::size_t> counts;
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        BuildRoster(GetParam().rankLevel, 0);
        for (const auto& bot : Bots()) {
            const std::vector<int>& skills = *bot->SkillList;
            counts.insert(skills.size());
            EXPECT_GE(skills.size(), 1u);
            EXPECT_LE(static_cast<int>(skills.size()), GetParam().maxSkills);
            EXPECT_EQ(std::set<int>(skills.begin(), skills.end()).size(), skills.size()) << "duplicate skill";
            for (int id : skills)
                EXPECT_TRUE(allowed.contains(id)) << "skill " << id;
        }
    }
    EXPECT_EQ(static_cast<int>(*counts.rbegin()), GetParam().maxSkills);
}

// Rank 6 draws from three rows. Ranks 21 and 40 share eight rows and the limit of three skills, so
// the higher rank widens neither.
INSTANTIATE_TEST_SUITE_P(Ranks, RosterSkillTest,
                         testing::Values(SkillRangeCase{1, 1, 1}, SkillRangeCase{6, 3, 3}, SkillRangeCase{21, 3, 8},
                                         SkillRangeCase{40, 3, 8}));

TEST_F(RosterTest, GeneratedNamesAreUniqueApartFromPlayerAndRivalsAreMarked)
{
    int rivals = 0, players = 0;
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        BuildRoster(2, 0);
        std::vector<std::string> names;
        for (const auto& bot : Bots()) {
            // This is the one name that may repeat. Such bots are left out of the uniqueness check
            // and must not be rivals.
            if (bot->Name == "Player") {
                ++players;
                EXPECT_FALSE(bot->IsBadGuy);
                continue;
            }
            EXPECT_EQ(std::count(names.begin(), names.end(), bot->Name), 0) << bot->Name;
            names.push_back(bot->Name);
            if (bot->IsBadGuy) {
                ++rivals;
                const auto& list = *SaveData::Instance().BadGuysList;
                // The position in the name list also indexes the avatar and country lists, so the
                // three must stay in step.
                const auto at = std::find(list.begin(), list.end(), bot->Name) - list.begin();
                ASSERT_LT(at, static_cast<long>(list.size()));
                EXPECT_EQ(bot->Avatar, (*SaveData::Instance().BadGuysAvater)[at]);
                EXPECT_EQ(bot->Country, (*SaveData::Instance().BadGuysCountry)[at]);
            }
        }
        // The manager's own list holds just the unique names, without the repeatable one. Equal
        // sizes on every pass also show that it starts anew with each roster.
        EXPECT_EQ(manager->SportPlayersNameList.size(), names.size());
    }
    // Without these counts the checks inside the loop could pass because no rival or repeated name
    // was ever drawn.
    EXPECT_GT(rivals, 0);
    EXPECT_GT(players, 1);
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(manager->OneSportPlayerList[i]->IsBadGuy);
}

TEST_F(RosterTest, AnEmptyRivalListIsFilledBeforeARivalIsDrawn)
{
    SaveData::Instance().BadGuysList.reset();
    // A rival is not drawn in every roster, so several seeds make it likely that the missing list
    // is needed.
    for (int seed = 0; seed < 10; ++seed) {
        engine::Random::InitState(seed);
        BuildRoster(2, 0);
    }
    ASSERT_TRUE(SaveData::Instance().BadGuysList);
    EXPECT_EQ(SaveData::Instance().BadGuysList->size(), 10u);
}

TEST_F(RosterTest, WithNoOwnedGunWithAnIconTheRosterIsStillBuilt)
{
    // Removes the last icon after the fixture's setup. No gun qualifies for a bot, yet the team
    // must reach its full size and the cause must be logged.
    medium->m_gunSpriteDic.clear();
    BuildRoster(2, 0);
    EXPECT_EQ(manager->TwoSportPlayerList.size(), 5u);
    EXPECT_TRUE(log.HasError("No owned gun has an icon"));
}

TEST_F(RosterTest, ABattleRoyaleBotFollowsThePlayersStats)
{
    SaveData& data = SaveData::Instance();
    data.RankLevel = 3;
    data.PlayerData.PlayerSelectSkill = std::vector<int>{1, 2};
    data.SaveSkillDataDic.emplace();
    // Three skills are owned but two are selected. The bot ends up with two distinct ones,
    // matching the size of the selection.
    for (int id : {1, 2, 3})
        data.SaveSkillDataDic->emplace(id, std::make_shared<game::SaveSkillData>(1, 1));
    const auto bot = manager->GetASportPlayerInfo(-1000);
    EXPECT_EQ(bot->UID, -1000);
    // Health and damage are fractions of the player's own final values, gun 1 being the main
    // weapon. Rank 3 enters through accuracy, 3.5 - 3 / 30 = 3.4, and through the level.
    EXPECT_FLOAT_EQ(bot->Health, 0.5f * medium->GetPlayerFinalPropValue().health);
    EXPECT_FLOAT_EQ(bot->Damage, 0.4f * medium->GetGunFinalPropValueByID(1).firepower);
    EXPECT_FLOAT_EQ(bot->Accurate, 3.5f - 3.0f / 30.0f);
    EXPECT_FLOAT_EQ(bot->coverRange, 0.5f);
    EXPECT_EQ(bot->SkillRange, 0.0f);
    EXPECT_GE(bot->Level, 11);
    EXPECT_LE(bot->Level, 14);
    ASSERT_TRUE(bot->SkillList);
    EXPECT_EQ(bot->SkillList->size(), 2u);
    EXPECT_NE((*bot->SkillList)[0], (*bot->SkillList)[1]);
    EXPECT_TRUE(log.HasInfo("获取吃鸡模式玩家信息"));
    EXPECT_TRUE(log.HasInfo("获取信息完成"));
}

TEST_F(RosterTest, ModeStartsSetTheirFlags)
{
    // Flags, round count and lists are all given leftover values first, so a reset that MatchStart
    // omits would show.
    manager->IsStageMode = manager->IsTaskMode = manager->IsFinished = manager->IsChickenMode = true;
    manager->RoundCount = 3;
    manager->ThreeLightList = {true};
    manager->MatchRewardList.push_back(nullptr);
    BuildRoster(1, 0);
    manager->MatchStart();
    EXPECT_TRUE(manager->IsMatching);
    EXPECT_FALSE(manager->IsStageMode || manager->IsTaskMode || manager->IsFinished || manager->IsChickenMode);
    EXPECT_EQ(manager->RoundCount, 1);
    EXPECT_TRUE(manager->OneSportPlayerList.empty() && manager->TwoSportPlayerList.empty());
    EXPECT_TRUE(manager->ThreeLightList.empty() && manager->MatchRewardList.empty());

    // MatchStart emptied both teams, so they are filled again to give the next start something to
    // clear.
    BuildRoster(1, 0);
    manager->RankMatchStart();
    EXPECT_TRUE(manager->IsRankMatching);
    EXPECT_FALSE(manager->IsMatching);
    EXPECT_TRUE(manager->OneSportPlayerList.empty());
    EXPECT_EQ(manager->TwoSportPlayerList.size(), 5u);  // only the player's team is cleared

    manager->IsTaskMode = true;
    // IsRankMatching is still set from the previous start, so this also shows that battle royale
    // switches off the mode before it.
    manager->ChickenModeStart();
    EXPECT_TRUE(manager->IsChickenMode);
    EXPECT_FALSE(manager->IsRankMatching || manager->IsMatching || manager->IsTaskMode);
}

TEST_F(RosterTest, CreationDrawsTheMatchmakingWaitAndKeepsTheMatchDefaults)
{
    // The wait is drawn at random, so only its range can be checked, while the other values are
    // exact.
    EXPECT_GE(manager->MatchTime, 1.0f);
    EXPECT_LE(manager->MatchTime, 3.0f);
    EXPECT_EQ(manager->MatchKillTotalCount, 10);
    EXPECT_EQ(manager->MatchTimer, 10);
    EXPECT_EQ(manager->MatchSeconds, 0);
    EXPECT_EQ(manager->RoundCount, 1);
    EXPECT_EQ(manager->SelectZombieModeID, 1);
    EXPECT_EQ(manager->save, &SaveData::Instance());
}
