#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/devtools/autoplay/AutoPlayer.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIMainPanel.h"
#include "game/hud/UICompletePanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using game::GameEnum;
using game::SaveData;

constexpr float Step = 0.05f;
constexpr int BattleFrames = int(900.0f / Step);  // a battle that has not ended after 15 simulated minutes fails

// What the save holds that a battle adds to.
struct Totals
{
    int plays, kills, headShots, deaths, mainWear, subWear, money;

    static Totals Now()
    {
        const SaveData& save = SaveData::Instance();
        const auto wear = [](int gunID) {
            const auto& guns = SaveData::Instance().SaveGunDataDic;
            const auto found = guns ? guns->find(gunID) : decltype(guns->end()){};
            return guns && found != guns->end() && found->second ? found->second->Wastage : -1;
        };
        return {save.GamePlayTotal,
                save.KillCount,
                save.HeadShotCount,
                save.DeathCount,
                wear(save.PlayerData.MainWeapon),
                wear(save.PlayerData.SubWeapon),
                save.PlayerData.PlayerMoney};
    }
};

// One battle as the auto-player sees it: the counters its battle kept and the money its result panel queued.
struct Played
{
    std::vector<int> counted;  // kills, head shots, deaths when the battle scene closed
    std::optional<int> queuedMoney;
    bool won = false;
};

class AutoPlay : public testing_support::EngineFixture
{
protected:
    AutoPlay() { content::RegisterContent(); }
    ~AutoPlay() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }

    void ReachMenu()
    {
        GetEngine().GetSceneManager().LoadScene("Start");
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
        RunFor(1.0f, 0.02f);
    }

    // Runs until the auto-player has brought one more battle back to the menu and the menu has settled.
    Played PlayOne(game::AutoPlayer& player)
    {
        Played seen;
        const int before = player.BattlesPlayed();
        const bool back = RunUntil(
            [&] {
                auto* battle = game::InitGameManager::Instance();
                auto* result = dynamic_cast<game::UICompletePanel*>(game::UIManager::Instance()->GetTopObj());
                if (battle) {
                    const game::BattleDataModel& data = *battle->battleData;
                    seen.counted = {data.GetPlayerKIllCount(), data.GetHeadShotCount(), data.GetPlayerDeathCount()};
                    if (battle->IsGameFinished) seen.won = game::GameManager::Instance()->IsWin;
                }
                if (result) seen.queuedMoney = result->_moneyCount;
                return player.BattlesPlayed() > before;
            },
            BattleFrames, Step);
        EXPECT_TRUE(back) << "the battle did not return to the menu";
        RunFor(6.0f, Step);  // the reward card is paid in the menu
        return seen;
    }

    void ExpectAddedToTheSave(const Totals& before, const Played& battle, int wear = 1)
    {
        ASSERT_TRUE(battle.queuedMoney.has_value()) << "no result panel was seen";
        const Totals after = Totals::Now();
        EXPECT_EQ(after.plays, before.plays + 1);
        EXPECT_EQ((std::vector<int>{after.kills - before.kills, after.headShots - before.headShots,
                                    after.deaths - before.deaths}),
                  battle.counted);
        EXPECT_EQ(after.mainWear, before.mainWear + wear);
        EXPECT_EQ(after.subWear, before.subWear + wear);
        EXPECT_GE(after.money, before.money + *battle.queuedMoney);
        EXPECT_TRUE(game::MediumManager::Instance()->RewardCardList.empty());
        EXPECT_EQ(ActiveScene(), "界面");
    }

    void ExpectNoFaults()
    {
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in"), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "BehaviorTrees/"), 0);
    }
};

struct ModeCase
{
    const char* name;
    GameEnum mode;
    int wear;   // the endless and battle-royale entries start without wearing the guns
    bool wins;  // a fresh save's player can win it; the endless and royale battles are fought until he falls
};

class AutoPlayMode : public AutoPlay, public testing::WithParamInterface<ModeCase>
{};

TEST_P(AutoPlayMode, PlaysTheBattleToItsEndAndTheSaveGetsWhatItCounted)
{
    ReachMenu();
    const Totals before = Totals::Now();
    game::AutoPlayer* player =
        game::AutoPlayer::Create(11, game::BattleEntry::Request{GetParam().mode, false, std::nullopt, std::nullopt}, 1);
    const Played battle = PlayOne(*player);
    ExpectAddedToTheSave(before, battle, GetParam().wear);
    if (GetParam().wins) {
        EXPECT_TRUE(battle.won) << "the auto-player lost a battle a fresh save can win";
    }
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(EveryMode, AutoPlayMode,
                         testing::Values(ModeCase{"Single", GameEnum::SINGLE_MODE, 1, true},
                                         ModeCase{"Zombie", GameEnum::ZOMBIE_MODE, 1, true},
                                         ModeCase{"TeamMatch", GameEnum::MULTIPLAY_MODE, 1, true},
                                         ModeCase{"Survival", GameEnum::SURVIVAL_MODE, 0, false},
                                         ModeCase{"DeathMatch", GameEnum::DEATH_MODE, 1, true},
                                         ModeCase{"Defence", GameEnum::SPDEFENCE_MODE, 0, false},
                                         ModeCase{"OneOnOne", GameEnum::MATCH_MODE, 1, true},
                                         ModeCase{"BattleRoyale", GameEnum::CHICKEN_MODE, 0, false}),
                         [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(AutoPlay, TheHomeTabsTeamMatchTwiceInOneProcessFromAFreshSave)
{
    ReachMenu();
    game::AutoPlayer* player = game::AutoPlayer::Create(5, std::nullopt, 2);
    for (int round = 0; round < 2; ++round) {
        const Totals before = Totals::Now();
        const Played battle = PlayOne(*player);
        EXPECT_EQ(SaveData::Instance().GameEnum, static_cast<int>(GameEnum::MULTIPLAY_MODE));
        ExpectAddedToTheSave(before, battle);
    }
    EXPECT_TRUE(GetEngine().IsQuitRequested());
    ExpectNoFaults();
}

// The arena's rounds through its challenge and then the match-start panel's confirm: each round a one-on-one
// against the bracket's opponent, settled back in the menu by what the battle reported.
TEST_F(AutoPlay, AnArenaTournamentIsPlayedRoundByRoundFromItsChallenge)
{
    ReachMenu();
    SaveData& save = SaveData::Instance();
    save.PlayerData.PlayerMoney = 20000;
    const int fee = save.MatchLevel * 1000;
    game::UIMainPanel::Instance->OpenPanel(static_cast<int>(game::UIPanelType::UIFightPanel));
    game::AutoPlayer* player = game::AutoPlayer::Create(9, std::nullopt, 2);
    game::GameManager* manager = game::GameManager::Instance();
    for (int round = 1; round <= 2; ++round) {
        const Totals before = Totals::Now();
        std::shared_ptr<game::SportPlayerInfo> opponent;
        bool inBattle = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                inBattle = game::InitGameManager::Instance() != nullptr;
                if (inBattle) opponent = manager->FightPlayerInfo;
                return inBattle;
            },
            900, Step));
        EXPECT_EQ(save.GameEnum, static_cast<int>(GameEnum::MATCH_MODE));
        EXPECT_EQ(save.PlayerData.PlayerMoney, before.money - (round == 1 ? fee : 0));
        ASSERT_NE(opponent, nullptr);
        EXPECT_FALSE(opponent->IsPlayer);
        const Played battle = PlayOne(*player);
        ASSERT_TRUE(battle.queuedMoney.has_value()) << "no result panel was seen";
        EXPECT_GE(save.PlayerData.PlayerMoney, before.money - (round == 1 ? fee : 0) + *battle.queuedMoney);
        EXPECT_FALSE(manager->ArenaRoundInPlay);
        if (!manager->IsWin) {
            EXPECT_FALSE(manager->IsMatching) << "a lost round ends the tournament";
            break;
        }
        EXPECT_TRUE(manager->IsMatching);
        EXPECT_EQ(manager->RoundCount, round + 1);
    }
    ExpectNoFaults();
}

// Before its match an outfitting auto-player goes through the shop, the arsenal and the equipment panel as a player
// would: it buys a gun that hits harder than its own, takes the hardest-hitting gun now (wear counted) as its main
// gun, upgrades it while cards and money last, and wears a stronger bag piece; then it starts from the home tab.
struct OutfitCase
{
    const char* name;
    int money;
    int smgCards;  // of the owned SMG (gun 3)
    int main, mainLevel, mainCards, moneyLeft;
    bool helmet;  // a helmet waits in the bag, none is worn
};

class AutoPlayOutfit : public AutoPlay, public testing::WithParamInterface<OutfitCase>
{};

TEST_P(AutoPlayOutfit, SpendsTheEarningsBeforeTheMatch)
{
    const OutfitCase& c = GetParam();
    ReachMenu();
    SaveData& save = SaveData::Instance();
    game::PlayerData& player = save.PlayerData;
    player.PlayerMoney = c.money;
    player.PlayerGold = 0;
    player.MainWeapon = 1;
    save.SaveGunDataDic->at(1)->Wastage = 50;
    save.SaveGunDataDic->at(3)->GunCardNum = c.smgCards;
    auto helmet = std::make_shared<game::EquipData>();
    helmet->Name = "Helmet3";
    helmet->EquipEnum = game::EquipEnum::Helmet;
    helmet->Defence = 18.0f;
    helmet->Star = 3;
    if (c.helmet) player.PlayerSpaceEquipList->push_back(helmet);
    game::AutoPlayer::Create(5, std::nullopt, 1)->outfit = true;
    game::GameManager* manager = game::GameManager::Instance();
    std::vector<std::string> tops;
    ASSERT_TRUE(RunUntil(
        [&] {
            const std::string top = game::UIManager::Instance()->GetTopPanel().value_or("");
            if (tops.empty() || tops.back() != top) tops.push_back(top);
            return manager->IsRankMatching;
        },
        2400, Step));
    EXPECT_EQ(player.MainWeapon, c.main);
    const auto& gun = save.SaveGunDataDic->at(c.main);
    EXPECT_EQ(gun->GunLevel, c.mainLevel);
    EXPECT_EQ(gun->GunCardNum, c.mainCards);
    EXPECT_EQ(player.PlayerMoney, c.moneyLeft);
    if (c.helmet) {
        const auto worn = player.PlayerEquipEquipDic->find(game::EquipEnum::Helmet);
        ASSERT_NE(worn, player.PlayerEquipEquipDic->end());
        EXPECT_EQ(worn->second, helmet);
    }
    ASSERT_FALSE(tops.empty());
    EXPECT_EQ(tops.back(), "UIMainContentPanel(Clone)")
        << "the match starts from the home tab: " << testing::PrintToString(tops);
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(
    Rounds, AutoPlayOutfit,
    testing::Values(
        // the Hornet SMG (gun 11) for 2500 beats the owned guns; the main rifle is worn out
        OutfitCase{"BuysAndTakesABetterGunAndWearsAHelmet", 2600, 0, 11, 0, 0, 100, true},
        // nothing better on sale within 1100: the owned SMG is taken and upgraded twice (500, then 580)
        OutfitCase{"UpgradesTheGunItTakes", 1100, 25, 3, 2, 0, 20, false}),
    [](const testing::TestParamInfo<OutfitCase>& info) { return std::string(info.param.name); });

// A battle asked for by mode starts as the menus start it where they have a lobby for it: from the lobby through
// the match-start panel, and it comes back to the menu.
struct LobbyCase
{
    const char* name;
    GameEnum mode;
    const char* lobby;
    int matchStarts;  // team-match starts the match-start panel counts
};

class AutoPlayLobby : public AutoPlay, public testing::WithParamInterface<LobbyCase>
{};

TEST_P(AutoPlayLobby, StartsFromItsLobbyAndComesBack)
{
    ReachMenu();
    const int starts = SaveData::Instance().MatchGameStartTimes;
    const Totals before = Totals::Now();
    game::AutoPlayer* player =
        game::AutoPlayer::Create(7, game::BattleEntry::Request{GetParam().mode, false, std::nullopt, std::nullopt}, 1);
    bool lobbySeen = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            lobbySeen = lobbySeen || game::UIManager::Instance()->GetTopPanel() == std::string(GetParam().lobby);
            return game::InitGameManager::Instance() != nullptr;
        },
        900, Step));
    EXPECT_TRUE(lobbySeen);
    EXPECT_EQ(SaveData::Instance().MatchGameStartTimes, starts + GetParam().matchStarts);
    EXPECT_EQ(SaveData::Instance().GameEnum, static_cast<int>(GetParam().mode));
    ExpectAddedToTheSave(before, PlayOne(*player), GetParam().mode == GameEnum::CHICKEN_MODE ? 0 : 1);
    ExpectNoFaults();
}

INSTANTIATE_TEST_SUITE_P(Lobbies, AutoPlayLobby,
                         testing::Values(LobbyCase{"TeamMatch", GameEnum::MULTIPLAY_MODE, "UIMatchPanel", 1},
                                         LobbyCase{"BattleRoyale", GameEnum::CHICKEN_MODE, "UIChickenPanel", 0}),
                         [](const testing::TestParamInfo<LobbyCase>& info) { return std::string(info.param.name); });

struct LayoutCase
{
    int index;
    GameEnum mode;
};

class AutoPlayLayout : public AutoPlay, public testing::WithParamInterface<LayoutCase>
{};

TEST_P(AutoPlayLayout, LoadsAndPlaysSixHundredFramesWithoutAnErrorLine)
{
    ReachMenu();
    game::AutoPlayer::Create(3, game::BattleEntry::Request{GetParam().mode, false, GetParam().index, std::nullopt}, 1);
    ASSERT_TRUE(RunUntil([] { return game::GameManager::Instance()->IsStart; }, 900, 0.02f));
    const std::size_t errorsBefore = log.Errors().size();
    RunFrames(600, 0.02f);
    for (std::size_t i = errorsBefore; i < log.Errors().size(); ++i)
        ADD_FAILURE() << log.Errors()[i];
}

INSTANTIATE_TEST_SUITE_P(
    EveryBattleScene, AutoPlayLayout,
    testing::Values(LayoutCase{3, GameEnum::MULTIPLAY_MODE}, LayoutCase{4, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{5, GameEnum::MULTIPLAY_MODE}, LayoutCase{6, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{7, GameEnum::MULTIPLAY_MODE}, LayoutCase{8, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{9, GameEnum::MULTIPLAY_MODE}, LayoutCase{10, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{11, GameEnum::MULTIPLAY_MODE}, LayoutCase{12, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{13, GameEnum::MULTIPLAY_MODE}, LayoutCase{14, GameEnum::MULTIPLAY_MODE},
                    LayoutCase{15, GameEnum::CHICKEN_MODE}, LayoutCase{18, GameEnum::SPDEFENCE_MODE}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return "Battle" + std::to_string(info.param.index); });

}  // namespace
