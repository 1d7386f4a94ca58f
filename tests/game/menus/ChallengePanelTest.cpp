/*
 * Opens the challenge panel from the menu and checks the look of its eight nodes, the path of a
 * node's moving light and what a press does. LookOf reduces a node to one state, which is compared
 * on entry, after a press and after OnEnter has run again.
 */
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/UIChallengePanel.h"
#include "tests/game/menus/MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {
using game::BossItem;
using menus_test::MenuFixture;

class ChallengePanelTest : public MenuFixture
{
protected:
    enum class Look
    {
        Current,
        Unknown,
        Finished,
        // Stands for a node where not exactly one of the three objects is active, or where the
        // marker sprite does not fit the active one.
        Mixed
    };
    static Look LookOf(const BossItem& node)
    {
        const bool select = node._selectObj->IsActiveSelf();
        const bool unknown = node._unknowObj->IsActiveSelf();
        const bool finished = node._finishedObj->IsActiveSelf();
        // Each bool adds 0 or 1, so a sum other than 1 means that none or several are shown.
        if (select + unknown + finished != 1) return Look::Mixed;
        const auto& marker = node._pointImg->sprite;
        if (select && marker == node._currentPoint) return Look::Current;
        if (unknown && marker == node._unknowPoint) return Look::Unknown;
        if (finished && marker == node._finishedPoint) return Look::Finished;
        return Look::Mixed;
    }
};

// Eight nodes: six current with circling lights, two unknown; a pressed node shows finished until re-entry.
TEST_F(ChallengePanelTest, TheFirstSixNodesAreCurrentAndAPressedNodeIsFinishedUntilReEntry)
{
    EnterMenu();
    Frame()->OpenPanel(static_cast<int>(game::UIPanelType::UIChallengePanel));
    RunFrames(2);
    auto* panel =
        dynamic_cast<game::UIChallengePanel*>(game::UIManager::Instance()->GetUI(game::UIPanelType::UIChallengePanel));
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->_bossItemList.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        BossItem& node = *panel->_bossItemList[std::size_t(i)].Get();
        EXPECT_EQ(node._bossID, i);
        EXPECT_EQ(LookOf(node), i < 6 ? Look::Current : Look::Unknown) << i;
    }
    BossItem& first = *panel->_bossItemList[0].Get();
    const engine::Vector3 start = first._lightPoint->GetTransform()->GetLocalPosition();
    RunFor(0.5f);
    const engine::Vector3 later = first._lightPoint->GetTransform()->GetLocalPosition();
    // On the square of half side 75, a quarter lap (150 units) further along after a quarter of its 2 s.
    EXPECT_NEAR(std::max(std::abs(later.x), std::abs(later.y)), 75.0f, 1.0f);
    // Distances are added per axis because a quarter lap turns at most one corner: from mid-side
    // the light covers 75 + 75, from a corner 150 + 0.
    EXPECT_NEAR(std::abs(later.x - start.x) + std::abs(later.y - start.y), 150.0f, 3.0f);

    first._challengeBtn->onClick.Invoke();
    // Node 7 starts as unknown, yet a press is expected to give it the finished look too.
    panel->_bossItemList[7]->_challengeBtn->onClick.Invoke();
    EXPECT_EQ(LookOf(first), Look::Finished);
    EXPECT_EQ(LookOf(*panel->_bossItemList[7].Get()), Look::Finished);
    panel->OnEnter();
    EXPECT_EQ(LookOf(first), Look::Current);
    EXPECT_EQ(LookOf(*panel->_bossItemList[7].Get()), Look::Unknown);
}

}  // namespace
