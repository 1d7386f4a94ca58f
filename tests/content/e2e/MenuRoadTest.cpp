/*
 * Plays the way from the start scene through the menu into a battle and back, and checks that a
 * won battle's money and rank points are paid exactly once. The first test presses the start
 * button and plants a won match's results in MediumManager, SaveData and GameManager before
 * returning to the menu. The restart test plants a pending reward, saves, reloads SaveData from
 * the file and drops the in-memory leftovers to stand for closing the game at three different
 * moments. Both end by saving and rereading the file, so the payment is checked on disk as well as
 * in memory.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveFileLoader.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/StarBoxItem.h"
#include "game/menus/progression/UIGetRewardPanel.h"
#include "game/menus/progression/UIMainContentPanel.h"
#include "game/menus/progression/UIMainPanel.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {
class MenuRoad : public testing_support::EngineFixture
{
protected:
    MenuRoad() { content::RegisterContent(); }
    ~MenuRoad() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
    // The scene can be active before its panels exist, so this also waits for the home tab, which
    // Home() needs.
    bool InMenuWithItsHomeTab()
    {
        return ActiveScene() == "界面" && game::UIManager::Instance()->GetUI(game::UIPanelType::UIMainContentPanel);
    }
    // Gives null while the tab is not there, so call it once InMenuWithItsHomeTab has held.
    game::UIMainContentPanel* Home()
    {
        return dynamic_cast<game::UIMainContentPanel*>(
            game::UIManager::Instance()->GetUI(game::UIPanelType::UIMainContentPanel));
    }
};
}  // namespace

TEST_F(MenuRoad, AFreshSaveStartsATeamMatchAndTheWonCardIsPaidOnceBackInTheMenu)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    RunFor(1.0f, 0.02f);
    ASSERT_NE(game::UIMainPanel::Instance.Get(), nullptr);
    game::SaveData& save = game::SaveData::Instance();
    const int moneyBefore = save.PlayerData.PlayerMoney;

    Home()->btn_Start->Press();
    EXPECT_EQ(save.GameEnum, static_cast<int>(game::GameEnum::MULTIPLAY_MODE));
    // Build indexes 4 to 14 all count as a match scene; the test does not depend on which one is
    // chosen.
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= 4 && ActiveIndex() <= 14; }, 1500, 0.02f));
    RunFor(2.0f, 0.02f);

    // What a won match's result panel leaves behind.
    game::MediumManager* medium = game::MediumManager::Instance();
    auto card = std::make_shared<game::RewardCardItem>();
    card->Init(game::CardEnum::MONEY, 600, true);
    // Replaces the whole list, so this card is the single one the menu can pay.
    medium->RewardCardList = {card};
    medium->IsStageFinishedOpCard = true;
    // 20 points held and 10 to add make the 30 expected in the saved file at the end.
    save.RankPoint = 20;
    game::GameManager::Instance()->RankAddPoint = 10;
    game::UIManager::Instance()->LoadScene("界面");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    // The reward panel and the star box pay by themselves, without a press, within these 12 s.
    RunFor(12.0f, 0.02f);

    // The card once, then the star box its star lit: 1000 money and 10 gold bars of level 1.
    EXPECT_EQ(save.PlayerData.PlayerMoney, moneyBefore + 600 + 1000);
    // RankLevel is passed less one: level 1 is looked up as 0, and its first box as 0.
    EXPECT_TRUE(game::StarBoxItem::IsClaimed(save, save.RankLevel - 1, 0));
    EXPECT_TRUE(medium->RewardCardList.empty());
    EXPECT_FALSE(medium->isOpenRewardPanel);
    ASSERT_TRUE(game::SaveManager::Save());
    const auto saved = game::SaveFileLoader::Load(game::GameDefines::SAVEDATA_FILENAME());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->PlayerData.PlayerMoney, moneyBefore + 1600);
    EXPECT_EQ(saved->RankPoint, 30);
}

// Closing the game after a won battle, on its result panel, on the way back or while the menu's reward panel shows
// the card before paying it, keeps the battle's money and rank points in the save: the next start's menu pays them,
// once.
struct ClosedAt
{
    // Also becomes the end of the test's name, so it may hold letters, digits and underscores but
    // no spaces.
    const char* moment;
    // The money has also been queued as a reward card before the game closes.
    bool cardQueued;
    // The menu has been entered and its reward panel is on top, with the card not yet paid.
    bool inRewardPanel;
};

class MenuRoadRestart : public MenuRoad, public testing::WithParamInterface<ClosedAt>
{};

TEST_P(MenuRoadRestart, AWonBattlesRewardLeftUnpaidWhenTheGameClosedIsPaidAtTheNextStart)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    // The amounts to compare with are read after 4 s in the menu, so what it changes on arrival is
    // not mistaken for the battle's reward.
    RunFor(4.0f, 0.02f);
    const int moneyBefore = game::SaveData::Instance().PlayerData.PlayerMoney;
    const int pointsBefore = game::SaveData::Instance().RankPoint;

    // What a won battle leaves behind before the menu pays it; then the game closes and starts again.
    game::GameManager* battleEnd = game::GameManager::Instance();
    battleEnd->RankAddPoint = 10;
    battleEnd->PendingBattleMoney = 600;
    // The same 600 is now both pending and queued as a card; the final check for 600 more, not
    // 1200, shows it is paid just once.
    if (GetParam().cardQueued) battleEnd->QueueBattleMoney(600);
    if (GetParam().inRewardPanel) {
        game::UIManager::Instance()->LoadScene("界面");
        ASSERT_TRUE(
            RunUntil([] { return dynamic_cast<game::UIGetRewardPanel*>(game::UIManager::Instance()->GetTopObj()); },
                     900, 0.02f));
        // Confirms that the save below really falls between showing the card and paying it.
        ASSERT_EQ(game::SaveData::Instance().PlayerData.PlayerMoney, moneyBefore);
    }
    ASSERT_TRUE(game::SaveManager::Save());
    std::unique_ptr<game::SaveData> reread = game::SaveFileLoader::Load(game::GameDefines::SAVEDATA_FILENAME());
    ASSERT_NE(reread, nullptr);
    // Overwrites the living save with what the file held, so anything that was not written is
    // lost, as in a real restart.
    game::SaveData::Instance() = std::move(*reread);
    // The battle's GameManager must go too, or its pending values in memory could pay the reward;
    // the frame after lets the destruction take effect.
    engine::Destroy(battleEnd->GetSceneObject());
    RunFor(0.02f, 0.02f);
    // MediumManager lives on in this process, so its card and flag are cleared by hand. From here
    // the reward can come from the save alone.
    game::MediumManager::Instance()->RewardCardList.clear();
    game::MediumManager::Instance()->IsStageFinishedOpCard = false;
    game::UIManager::Instance()->LoadScene("界面");
    ASSERT_TRUE(RunUntil([&] { return InMenuWithItsHomeTab(); }, 900, 0.02f));
    RunFor(12.0f, 0.02f);

    EXPECT_EQ(game::SaveData::Instance().PlayerData.PlayerMoney, moneyBefore + 600);
    EXPECT_EQ(game::SaveData::Instance().RankPoint, pointsBefore + 10);
    ASSERT_TRUE(game::SaveManager::Save());
    const auto saved = game::SaveFileLoader::Load(game::GameDefines::SAVEDATA_FILENAME());
    ASSERT_NE(saved, nullptr);
    // With both pending values at zero in the file, a further start has nothing left to pay.
    EXPECT_EQ(saved->PendingBattleMoney, 0);
    EXPECT_EQ(saved->PendingRankPoints, 0);
    EXPECT_EQ(saved->PlayerData.PlayerMoney, moneyBefore + 600);
}

// Covers a reward that is just pending, one also queued as a card, and one already on show. The
// last argument names each run after its moment instead of its index.
INSTANTIATE_TEST_SUITE_P(Moments, MenuRoadRestart,
                         testing::Values(ClosedAt{"OnTheResultPanel", false, false},
                                         ClosedAt{"OnTheWayToTheMenu", true, false},
                                         ClosedAt{"InTheRewardPanel", true, true}),
                         [](const testing::TestParamInfo<ClosedAt>& info) { return std::string(info.param.moment); });
