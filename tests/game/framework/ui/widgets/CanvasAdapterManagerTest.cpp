/*
 * Checks which screen shapes make the adapter scale a canvas by width and which by height. Screens
 * wider than 16:9 get a match of 0 (width) and others 1 (height), and LongIsOne swaps the two.
 */
#include "game/framework/ui/widgets/CanvasAdapterManager.h"

#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

struct AdapterCase
{
    engine::Vector2 screen;
    bool longIsOne;
    float expectedMatch;
};

class CanvasAdapterManagerTest : public testing_support::EngineFixture,
                                 public ::testing::WithParamInterface<AdapterCase>
{};

TEST_P(CanvasAdapterManagerTest, MatchesHeightOrWidthFromTheScreenShape)
{
    const AdapterCase& c = GetParam();
    // Starts at 0.5, a value no case expects, so a pass proves that the adapter wrote its own.
    engine::SceneObject* canvas = ui_test::MakeCanvas(c.screen, 0.5f);
    auto* adapter = canvas->AddComponent<game::CanvasAdapterManager>();
    // Has to be set before the first frame, in which the adapter applies it.
    adapter->LongIsOne = c.longIsOne;
    RunFrames(1);
    EXPECT_FLOAT_EQ(canvas->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.expectedMatch);
}

INSTANTIATE_TEST_SUITE_P(Screens, CanvasAdapterManagerTest,
                         ::testing::Values(AdapterCase{{1920, 1080}, false, 1.0f},  // exactly 16:9 is not wide
                                           AdapterCase{{1920, 1080}, true, 0.0f},
                                           AdapterCase{{2340, 1080}, false, 0.0f},
                                           AdapterCase{{2340, 1080}, true, 1.0f},
                                           AdapterCase{{1440, 1080}, false, 1.0f}));

}  // namespace
