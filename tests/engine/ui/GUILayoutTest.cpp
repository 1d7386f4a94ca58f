/*
 * Checks the text lines that behaviours request from OnGUI: which are shown after a frame, where
 * they are placed, and what happens to a request made outside the GUI pass. A small behaviour
 * counts its LateUpdate calls and prints the count, so the shown number tells whether the pass ran
 * after LateUpdate and whether the behaviour was active.
 */
#include "engine/ui/GUILayout.h"

#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

using engine::GUILayout;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// A debug readout: LateUpdate works out the text, the GUI pass shows it.
class Readout : public engine::Behaviour
{
public:
    std::string prefix;
    int frames = 0;

protected:
    void LateUpdate() override { ++frames; }
    void OnGUI() override { GUILayout::Label(prefix + std::to_string(frames)); }
};

class GUILayoutTest : public testing_support::EngineFixture
{
protected:
    // The prefix also names the scene object.
    Readout* AddReadout(const std::string& prefix)
    {
        auto* readout = engine::SceneObject::Create(prefix)->AddComponent<Readout>();
        readout->prefix = prefix;
        return readout;
    }
    // Captures logged errors for the test that makes a stray request.
    testing_support::LogCapture log;
};

}  // namespace

TEST_F(GUILayoutTest, EachPassShowsTheLinesAskedForInItTopToBottom)
{
    AddReadout("Ping ");
    Readout* second = AddReadout("Kills ");
    RunFrames(2);
    // The label reads what LateUpdate of the same frame left.
    EXPECT_THAT(GUILayout::Get().GetShownLines(), ElementsAre("Ping 2", "Kills 2"));

    // While disabled the second readout neither counts nor prints. Its counter stays at 2 through
    // the third frame, so it comes back as "Kills 3" next to "Ping 4".
    second->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(GUILayout::Get().GetShownLines(), ElementsAre("Ping 3"));
    second->SetEnabled(true);
    RunFrames(1);
    EXPECT_THAT(GUILayout::Get().GetShownLines(), ElementsAre("Ping 4", "Kills 3"));
}

TEST_F(GUILayoutTest, LinesStackFromTheTopLeftOverEveryOtherCanvas)
{
    AddReadout("A");
    AddReadout("B");
    RunFrames(1);
    engine::UISystem::Get().UpdateCanvases();
    const auto order = engine::UISystem::Get().GetDrawOrder();
    ASSERT_FALSE(order.empty());
    // The draw order runs from back to front, so the last canvas is the one on top.
    engine::Canvas* top = order.back();
    EXPECT_EQ(top->GetSceneObject()->GetName(), "GUILayout");
    ASSERT_EQ(top->GetTransform()->GetChildCount(), 2);
    // World corner 1 is the top-left one, and y grows upwards. The first line must therefore have
    // a small x and a y close to the screen height.
    auto corner = [&](int i) {
        return dynamic_cast<engine::RectTransform*>(top->GetTransform()->GetChild(i))->GetWorldCorners()[1];
    };
    const engine::Vector2 screen = engine::UISystem::Get().GetScreenSize();
    EXPECT_LT(corner(0).x, 20.0f);
    EXPECT_GT(corner(0).y, screen.y - 20.0f);
    // The second line starts 30 units below the first; the tolerance allows for rounding in the
    // layout.
    EXPECT_NEAR(corner(0).y - corner(1).y, 30.0f, 0.5f);
}

TEST_F(GUILayoutTest, ALabelOutsideTheGUIPassIsIgnored)
{
    // Called straight from the test body, with no OnGUI running. The request must leave an error
    // in the log and no line on the next frame.
    GUILayout::Label("stray");
    RunFrames(1);
    EXPECT_THAT(GUILayout::Get().GetShownLines(), IsEmpty());
    EXPECT_TRUE(log.HasError("outside a GUI pass"));
}
