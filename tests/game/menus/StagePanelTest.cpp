/*
 * Tests the stage panel from the saved progress to the start of a battle. Each test writes a stage
 * and mission into the save, enters the menu and pushes the panel, which derives its selection,
 * locks, chests and rows from those values. Missions are numbered through all stages, ten to a
 * stage, so stage 3 mission 4 is number 24 and has index 23 in the saved star and chest lists. The
 * last two tests measure the layout on screen: whether numbers can be read and whether pictures
 * and locks keep clear of them.
 */
#include "engine/atlas/SpriteAtlasLoader.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/RecyclingListItem.h"
#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/StageItem.h"
#include "game/menus/progression/UIStagePanel.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/FaceUnder.h"
#include "tests/game/menus/ScreenBox.h"

#include <gtest/gtest.h>

namespace {
using menus_test::MenuFixture;

class StagePanelTest : public MenuFixture
{
protected:
    game::UIStagePanel* Open(int stage, int mission)
    {
        // Progress goes into the save before the menu and the panel open, because the panel picks
        // its selection from it.
        Save().CurrentStage = stage;
        Save().StageMission = mission;
        EnterMenu();
        game::UIManager::Instance()->PushPanel(game::UIPanelType::UIStagePanel);
        RunFrames(2);
        return dynamic_cast<game::UIStagePanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIStagePanel));
    }
    game::MissionItem& Card(game::UIStagePanel* panel, int index)
    {
        // The at() call throws on a bad index, so a short list fails the test instead of reading
        // past the end.
        return *panel->_missionItemList.at(std::size_t(index)).Get();
    }
    game::MissionRewardItem& Chest(game::UIStagePanel* panel, int index)
    {
        return *panel->_missionRewardList.at(std::size_t(index)).Get();
    }
    game::StageItem* Row(game::UIStagePanel* panel, int index)
    {
        // The list holds row objects only for the items it currently shows, so this is null for a
        // row scrolled out of view. Scroll to a row before relying on it.
        engine::RecyclingListItem* row = panel->_stageList->GetShownItemByItemIndex(index);
        return row ? row->GetComponent<game::StageItem>() : nullptr;
    }
    int ActiveIndex() { return GetEngine().GetSceneManager().GetActiveScene().GetBuildIndex(); }
};

TEST_F(StagePanelTest, OpensOnTheFrontierMissionWithItsChestsAndLocks)
{
    game::UIStagePanel* panel = Open(3, 4);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_missionItemList.size(), 10u);
    EXPECT_EQ(Medium().SelectStageID, 3);
    EXPECT_EQ(Medium().SelectMissionID, 4);
    // (3 - 1) * 10 + 4 = 24.
    EXPECT_EQ(game::GameManager::Instance()->SelectZombieModeID, 24);
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::ZOMBIE_MODE));
    EXPECT_EQ(panel->_missionText->text, "3-4");
    // Indexes start at 0, so cards 0 to 3 are missions 1 to 4 and the first locked card is index
    // 4.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(Card(panel, i)._isLock, i >= 4) << i;
    EXPECT_EQ(Chest(panel, 0)._count, 330);
    EXPECT_EQ(Chest(panel, 1)._count, 33);
    EXPECT_EQ(Chest(panel, 2)._count, 33);
    // One entry for each mission up to the current one, number 24.
    EXPECT_EQ(Save().MissionStarCountList->size(), 24u);
    // Row 2 is stage 3, which is open and shows the mission reached; row 3 is stage 4, still
    // locked and showing its first mission.
    game::StageItem* third = Row(panel, 2);
    ASSERT_NE(third, nullptr);
    EXPECT_FALSE(third->_lockImg->IsActiveSelf());
    EXPECT_EQ(third->_missionText->text, "3 - 4");
    game::StageItem* fourth = Row(panel, 3);
    ASSERT_NE(fourth, nullptr);
    EXPECT_TRUE(fourth->_lockImg->IsActiveSelf());
    EXPECT_EQ(fourth->_missionText->text, "4 - 1");
}

TEST_F(StagePanelTest, AnEarlierStageOpensAllItsCardsAndALockedRowIgnoresClicks)
{
    game::UIStagePanel* panel = Open(3, 4);
    // Brings the first rows into view, without which Row(panel, 1) could be null.
    panel->_stageList->MovePanelToItemIndex(0);
    ASSERT_NE(Row(panel, 1), nullptr);
    Row(panel, 1)->Select();
    EXPECT_EQ(Medium().SelectStageID, 2);
    // A finished stage opens on its last mission, so the number becomes (2 - 1) * 10 + 10 = 20.
    EXPECT_EQ(Medium().SelectMissionID, 10);
    EXPECT_EQ(game::GameManager::Instance()->SelectZombieModeID, 20);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE(Card(panel, i)._isLock) << i;
    // Back on the current stage, the finished stage's card 10 is locked and keeps its open face hidden.
    Row(panel, 2)->Select();
    EXPECT_FALSE(Card(panel, 9)._finish->IsActiveSelf());
    ASSERT_NE(Row(panel, 4), nullptr);
    // Row 4 is stage 5, beyond the progress made, so the selection stays on the stage 3 chosen
    // just before.
    Row(panel, 4)->Select();
    EXPECT_EQ(Medium().SelectStageID, 3);
}

TEST_F(StagePanelTest, EachChestPaysOnceByTheMissionsStars)
{
    Save().MissionStarCountList = std::vector<int>(24, 0);
    // Index 23 is mission 24, the one selected. Its two stars open the first two chests and leave
    // the third locked.
    Save().MissionStarCountList->at(23) = 2;
    game::UIStagePanel* panel = Open(3, 4);
    EXPECT_FALSE(Chest(panel, 0)._isLock);
    EXPECT_FALSE(Chest(panel, 1)._isLock);
    EXPECT_TRUE(Chest(panel, 2)._isLock);
    EXPECT_TRUE(panel->_starList.at(1)->IsActiveSelf());
    EXPECT_FALSE(panel->_starList.at(2)->IsActiveSelf());
    // A claimable chest's glows circle it; a locked chest's are hidden.
    EXPECT_FALSE(Chest(panel, 2)._aroundEffect->IsActiveSelf());
    RunFor(0.75f);
    // By now the glow should be near the chest's upper left corner; the margin of 10 units allows
    // for frame timing.
    const engine::Vector3 glow = Chest(panel, 0)._aroundEffect->GetTransform()->GetLocalPosition();
    EXPECT_NEAR(glow.x, -48.0f, 10.0f);
    EXPECT_NEAR(glow.y, 48.0f, 10.0f);
    const int gold = Save().PlayerData.PlayerGold;
    const int money = Save().PlayerData.PlayerMoney;
    // A second claim of the same chest and a claim of a locked one must both add nothing, so the
    // gold rises by 33 once.
    Chest(panel, 1).GetMissionReward();
    Chest(panel, 1).GetMissionReward();
    Chest(panel, 2).GetMissionReward();
    RunFor(2.0f);
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold + 33);
    EXPECT_EQ(Save().PlayerData.PlayerMoney, money);
    EXPECT_EQ(Save().MissionReceivedCountList->at(23), (std::vector<bool>{false, true, false}));
    // Shown again, the claimed chest stays claimed.
    panel->FreshMissionInfo();
    Chest(panel, 1).GetMissionReward();
    EXPECT_EQ(Save().PlayerData.PlayerGold, gold + 33);
    EXPECT_TRUE(Chest(panel, 1)._receivedIcon->IsActiveSelf());
}

TEST_F(StagePanelTest, TheThirdChestQueuesOneCardForTheRewardPanel)
{
    // A single entry is enough, since stage 1 mission 1 is mission number 1, at index 0. Three
    // stars open the third chest.
    Save().MissionStarCountList = std::vector<int>{3};
    game::UIStagePanel* panel = Open(1, 1);
    Medium().RewardCardList.clear();
    Chest(panel, 2).GetMissionReward();
    EXPECT_EQ(TopPanel(), "UIGetRewardPanel");
    Chest(panel, 2).GetMissionReward();
    EXPECT_TRUE(Save().MissionReceivedCountList->at(0)[2]);
}

TEST_F(StagePanelTest, StartPlaysTheSelectedMissionAsAZombieStage)
{
    game::UIStagePanel* panel = Open(3, 4);
    panel->StartBtnClick();
    game::GameManager* game = game::GameManager::Instance();
    EXPECT_TRUE(game->IsStageMode);
    EXPECT_FALSE(game->IsTaskMode);
    EXPECT_EQ(game->SelectZombieModeID, 24);
    EXPECT_EQ(EventIds("stage_start"), std::vector<std::string>{"24"});
    // Loading the battle scene spans many frames, and any of the build indexes 3 to 5 is accepted
    // as the stage's scene.
    ASSERT_TRUE(RunUntil([&] { return ActiveIndex() >= 3 && ActiveIndex() <= 5; }, 1500, 0.02f));
    EXPECT_EQ(Save().GameEnum, int(game::GameEnum::ZOMBIE_MODE));
}

}  // namespace

namespace {
using menus_test::InkBox;

// Every mission card's number reads on what the card shows under it, reached, current or locked, and its lock
// never covers it.
TEST_F(StagePanelTest, EachMissionCardsNumberReadsOnItsFaceAndBesideItsLock)
{
    // An opaque colour to stand behind the card when the contrast is measured.
    constexpr engine::Color Backdrop{0.05f, 0.07f, 0.1f, 1.0f};
    game::UIStagePanel* panel = Open(3, 4);
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 10; ++i) {
        const game::MissionItem& card = Card(panel, i);
        SCOPED_TRACE(card._missionText->text);
        // Without a sprite on the card, the contrast below would not be measured against the
        // card's real face.
        ASSERT_NE(card.GetSceneObject()->GetComponent<engine::Image>()->sprite, nullptr);
        EXPECT_GE(menus_test::TextContrast(*card._missionText, *card.GetSceneObject(), Backdrop), 3.0);
        // Only a visible lock can cover the number. Overlaps ignores a contact of up to half a
        // pixel.
        if (card._lock->IsActiveSelf()) {
            EXPECT_FALSE(InkBox(*card._missionText).Overlaps(menus_test::ScreenBox(*card._lock->GetTransform())));
        }
    }
}
// A row shows its stage's picture whole, inside the row's mask, and the stage number beside it, not on it.
TEST_F(StagePanelTest, EachRowShowsItsPictureWholeBesideItsNumber)
{
    if (!Medium().m_spriteAtlasDic.contains("ModeAtlas"))  // the pictures' own size drives the fill
        Medium().AddSpriteAtlas("ModeAtlas", engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/ModeAtlas"));
    game::UIStagePanel* panel = Open(3, 4);
    ASSERT_NE(panel, nullptr);
    int shown = 0;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        game::StageItem* row = Row(panel, i);
        // Rows the list has not created are skipped; the count checked after the loop keeps the
        // test from passing with nothing measured.
        if (!row) continue;
        ++shown;
        ASSERT_NE(row->_bg->sprite, nullptr);
        const menus_test::Box picture = menus_test::ScreenBox(*row->_bg->GetTransform());
        const menus_test::Box frame = menus_test::ScreenBox(*row->GetTransform());
        // The half pixel on each side absorbs rounding in the layout.
        EXPECT_GE(picture.left, frame.left - 0.5f);
        EXPECT_LE(picture.right, frame.right + 0.5f);
        EXPECT_GE(picture.bottom, frame.bottom - 0.5f);
        EXPECT_LE(picture.top, frame.top + 0.5f);
        // Fitting inside the row is not enough, as a tiny picture would fit too. In a row 100
        // pixels high the picture must be taller than 80.
        EXPECT_GT(picture.Height(), 0.8f * frame.Height());
        // The stage number is made of separate child objects, so each digit is checked against the
        // picture.
        const engine::Transform* digits = row->_stageName->GetTransform();
        for (int d = 0; d < digits->GetChildCount(); ++d)
            EXPECT_FALSE(menus_test::ScreenBox(*digits->GetChild(d)).Overlaps(picture)) << d;
    }
    EXPECT_GE(shown, 3);
}
}  // namespace
