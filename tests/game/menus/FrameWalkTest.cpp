/*
 * Presses the frame's buttons to open panels, closes each with its own button, and checks that the
 * tab underneath is back on top with a stack depth of one. Walk makes the round trip and relies on
 * the lookup helpers for both buttons. EnterMenu has to run first, and the tab passed to Walk must
 * already be the current one.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UIManager.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using game::UIPanelType;
using menus_test::MenuFixture;

class FrameWalkTest : public MenuFixture
{
protected:
    // A null parent, an absent child and a child without a Button all end in null, so callers need
    // just one check.
    engine::Button* ButtonUnder(engine::Transform* parent, const std::string& name)
    {
        engine::Transform* found = parent ? parent->Find(name) : nullptr;
        return found ? found->GetSceneObject()->GetComponent<engine::Button>() : nullptr;
    }
    engine::Button* FrameButton(UIPanelType type)
    {
        return ButtonUnder(Frame()->GetTransform(), "Open" + std::string(game::ToString(type)));
    }
    // Looks the panel up afresh on each call, so call it while the panel is open.
    engine::Button* CloseOf(UIPanelType type, const char* name)
    {
        game::UIBase* panel = game::UIManager::Instance()->GetUI(type);
        return ButtonUnder(panel ? panel->GetTransform() : nullptr, name);
    }
    // Opens the panel from its frame button and closes it with its own button, twice over.
    void Walk(UIPanelType type, const char* closeName, const std::string& tab)
    {
        const std::string name(game::ToString(type));
        SCOPED_TRACE(name);
        engine::Button* open = FrameButton(type);
        ASSERT_NE(open, nullptr);
        // The second round catches a panel that opens once but not again after closing. The open
        // button is found once and reused, while the close button is looked up each round.
        for (int round = 0; round < 2; ++round) {
            open->Press();
            RunFrames(2);
            // A fatal failure here leaves Walk but not the calling test, so the loop over
            // FramePanels goes on to the next entry.
            ASSERT_EQ(TopPanel(), name) << "round " << round;
            engine::Button* close = CloseOf(type, closeName);
            ASSERT_NE(close, nullptr);
            close->Press();
            RunFrames(2);
            // Searches for the tab's name instead of comparing, so the top entry's text may hold
            // more than that name.
            EXPECT_NE(TopPanel().find(tab), std::string::npos) << "top after closing: " << TopPanel();
            EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 1u);
        }
    }
};

struct FramePanel
{
    UIPanelType type;
    // Name of the child that closes the panel, handed to Find; it is "Back" except for
    // UIOpenBoxPanel, which uses "Close".
    const char* close;
};

const FramePanel FramePanels[] = {{UIPanelType::UISignInPanel, "Back"},      {UIPanelType::UIRotatePanel, "Back"},
                                  {UIPanelType::UIFirstChargePanel, "Back"}, {UIPanelType::UILevelPermitPanel, "Back"},
                                  {UIPanelType::UIEquipPanel, "Back"},       {UIPanelType::UIWeaponPanel, "Back"},
                                  {UIPanelType::UIOpenBoxPanel, "Close"},    {UIPanelType::UIStagePanel, "Back"},
                                  {UIPanelType::UIMissionPanel, "Back"},     {UIPanelType::UIChallengePanel, "Back"},
                                  {UIPanelType::UIMatchPanel, "Back"},       {UIPanelType::UIFightPanel, "Back"},
                                  {UIPanelType::UIChickenPanel, "Back"}};

TEST_F(FrameWalkTest, EveryPanelTheFrameOpensClosesBackToTheHomeTabAndOpensAgain)
{
    EnterMenu();
    for (const FramePanel& panel : FramePanels)
        Walk(panel.type, panel.close, "UIMainContentPanel");
}

TEST_F(FrameWalkTest, APanelOpenedFromAnotherTabClosesBackToThatTab)
{
    EnterMenu();
    // Switching tab first makes the return target differ from the home tab, so a close that went
    // home regardless would fail inside Walk.
    Frame()->btn_Shop->Press();
    Walk(UIPanelType::UIStagePanel, "Back", "UIShopPanel");
    EXPECT_EQ(Frame()->NowPanelType, UIPanelType::UIShopPanel);
    // No frames run after this press, so the tab change has to show in TopPanel and the stack
    // depth at once.
    Frame()->btn_Stage->Press();
    EXPECT_NE(TopPanel().find("UIMainContentPanel"), std::string::npos);
    EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 1u);
}
}  // namespace
