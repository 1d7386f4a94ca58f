/*
 * Fakes the network state under a running menu and checks when the ping panel appears and when it
 * goes. The tests set an override through SetNetwork, step frames of 0.02 s, then read the active
 * scene, the number of UIPINGPanle objects and Ping's tet flag. A drop in 界面 is expected to open
 * one panel and clear tet, and the return to reload the menu. In Start and LoadingScene a drop
 * must leave both untouched.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Reachability.h"
#include "engine/ui/GUILayout.h"
#include "game/framework/ui/UIManager.h"
#include "game/services/Ping.h"
#include "game/services/UIPINGPanle.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::NetworkReachability;

class ConnectivityGate : public testing_support::EngineFixture
{
protected:
    ConnectivityGate() { content::RegisterContent(); }
    ~ConnectivityGate() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }
    static void SetNetwork(NetworkReachability state) { engine::Reachability::SetOverride(state); }

    // Counts the panel objects that exist, not entries of UIManager's stack, so a second panel
    // opened by a later offline frame would show up as 2.
    int PingPanelsOnTheStack() const { return static_cast<int>(engine::FindObjectsOfType<game::UIPINGPanle>().size()); }

    void ReachTheMenu()
    {
        GetEngine().GetSceneManager().LoadScene("Start");
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
        RunFrames(2, 0.02f);
    }
};

TEST_F(ConnectivityGate, OfflineInTheMenuShowsOnePanelAndTheReturnReloadsTheMenu)
{
    ReachTheMenu();
    SetNetwork(NetworkReachability::NotReachable);
    // The network stays down for all 120 frames, 2.4 s, so the count of 1 below also shows that
    // the panel is not opened again each frame.
    RunFrames(120, 0.02f);  // a long offline period

    EXPECT_EQ(PingPanelsOnTheStack(), 1);
    EXPECT_NE(dynamic_cast<game::UIPINGPanle*>(game::UIManager::Instance()->GetPeek()), nullptr);
    EXPECT_FALSE(engine::FindObjectOfType<game::Ping>()->tet);

    // Mobile data must count as being online too; the last test returns over a local network
    // instead.
    SetNetwork(NetworkReachability::ReachableViaCarrierDataNetwork);
    RunFrames(2, 0.02f);
    EXPECT_EQ(ActiveScene(), "LoadingScene");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
    RunFrames(2, 0.02f);
    EXPECT_EQ(PingPanelsOnTheStack(), 0);
    EXPECT_TRUE(engine::FindObjectOfType<game::Ping>()->tet);
}

TEST_F(ConnectivityGate, TheDesignersDebugLabelIsDrawnOnScreen)
{
    ReachTheMenu();
    // The frame after this write is needed for the label to be drawn. Comparing the whole list
    // also fails the test if another layout line is shown.
    engine::FindObjectOfType<game::Ping>()->S = "gate: online";
    RunFrames(1, 0.02f);
    EXPECT_EQ(engine::GUILayout::Get().GetShownLines(), std::vector<std::string>{"gate: online"});
}

TEST_F(ConnectivityGate, TheStartAndLoadingScenesAreNotGated)
{
    // Set before Start is loaded, so the network is already down in the scene's first frame.
    SetNetwork(NetworkReachability::NotReachable);
    GetEngine().GetSceneManager().LoadScene("Start");
    RunFrames(3, 0.02f);
    EXPECT_EQ(PingPanelsOnTheStack(), 0);
    EXPECT_TRUE(engine::FindObjectOfType<game::Ping>()->tet);

    // The first gated frame handles the drop.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
    RunFrames(2, 0.02f);
    EXPECT_EQ(PingPanelsOnTheStack(), 1);
}

TEST_F(ConnectivityGate, ADropAndReturnDuringTheLoadingSceneChangesNothing)
{
    ReachTheMenu();
    game::UIManager::Instance()->LoadScene("界面");
    RunFrames(2, 0.02f);
    // Makes sure the drop and the return below both fall inside the loading scene; otherwise the
    // test would check the menu's behaviour instead.
    ASSERT_EQ(ActiveScene(), "LoadingScene");
    SetNetwork(NetworkReachability::NotReachable);
    RunFrames(2, 0.02f);
    SetNetwork(NetworkReachability::ReachableViaLocalAreaNetwork);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
    // A late reaction, such as a panel or a second reload, gets 30 frames to show before the
    // checks.
    RunFrames(30, 0.02f);
    EXPECT_EQ(ActiveScene(), "界面");
    EXPECT_TRUE(engine::FindObjectOfType<game::Ping>()->tet);
    EXPECT_EQ(PingPanelsOnTheStack(), 0);
}

}  // namespace
