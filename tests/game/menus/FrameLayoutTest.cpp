/*
 * Measures the menu frame at four screen shapes and checks that its bar items and panel buttons
 * stay on the screen without overlapping. The menu is entered first, then the resolution changes
 * and two frames run, so the boxes are read after the change. All comparisons use screen
 * rectangles from ScreenBox.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/menus/ScreenBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using menus_test::Box;
using menus_test::MenuFixture;
using menus_test::ScreenBox;

struct ScreenCase
{
    // Used as the suffix of the test's name, where gtest accepts only letters, digits and
    // underscores, and each value must be unique.
    const char* shape;
    int width, height;
};

class FrameLayoutTest : public MenuFixture, public testing::WithParamInterface<ScreenCase>
{
protected:
    // Takes direct children only. A path that isn't found gives an empty list, which the size
    // checks in the test turn into a failure.
    std::vector<Box> ChildrenOf(const char* path)
    {
        std::vector<Box> boxes;
        engine::Transform* parent = Frame()->GetTransform()->Find(path);
        for (int i = 0; parent && i < parent->GetChildCount(); ++i)
            boxes.push_back(ScreenBox(*parent->GetChild(i)));
        return boxes;
    }
    // Picks buttons by the "Open" prefix alone, so adding or renaming such a child of the frame
    // changes the count the test expects.
    std::vector<Box> FrameButtons()
    {
        std::vector<Box> boxes;
        engine::Transform* frame = Frame()->GetTransform();
        for (int i = 0; i < frame->GetChildCount(); ++i)
            if (frame->GetChild(i)->GetSceneObject()->GetName().starts_with("Open"))
                boxes.push_back(ScreenBox(*frame->GetChild(i)));
        return boxes;
    }
};

TEST_P(FrameLayoutTest, TheFramesBarsAndButtonsStayOnTheScreenAndClearOfEachOther)
{
    EnterMenu();
    engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
    RunFrames(2);
    const std::vector<Box> topBar = ChildrenOf("TopBar");
    const std::vector<Box> tabBar = ChildrenOf("TabBar");
    const std::vector<Box> buttons = FrameButtons();
    ASSERT_FALSE(topBar.empty());
    ASSERT_EQ(tabBar.size(), 4u);
    ASSERT_EQ(buttons.size(), 13u);
    // Find is dereferenced unchecked here: the size checks above have already stopped the test if
    // either bar is absent.
    const Box bars[] = {ScreenBox(*Frame()->GetTransform()->Find("TopBar")),
                        ScreenBox(*Frame()->GetTransform()->Find("TabBar"))};
    // Starting b after a compares each pair once and no box with itself: 4 tabs give 6
    // comparisons, 13 buttons give 78.
    const auto pairwise = [](const std::vector<Box>& boxes) {
        for (std::size_t a = 0; a < boxes.size(); ++a)
            for (std::size_t b = a + 1; b < boxes.size(); ++b)
                EXPECT_FALSE(boxes[a].Overlaps(boxes[b])) << boxes[a].name << " and " << boxes[b].name;
    };
    pairwise(topBar);
    pairwise(tabBar);
    pairwise(buttons);
    const float width = float(GetParam().width), height = float(GetParam().height);
    for (const std::vector<Box>* group : {&topBar, &tabBar, &buttons})
        for (const Box& box : *group) {
            // Half a pixel of slack absorbs rounding: on a 1920 wide screen a right edge at 1920.5
            // passes and one at 1921 fails.
            EXPECT_GE(box.left, -0.5f) << box.name;
            EXPECT_LE(box.right, width + 0.5f) << box.name;
            EXPECT_GE(box.bottom, -0.5f) << box.name;
            EXPECT_LE(box.top, height + 0.5f) << box.name;
        }
    // Tests against each bar's whole rectangle, so a button over an empty stretch between bar
    // items fails too.
    for (const Box& button : buttons)
        for (const Box& bar : bars)
            EXPECT_FALSE(button.Overlaps(bar)) << button.name << " and " << bar.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, FrameLayoutTest,
                         testing::Values(ScreenCase{"wide16x9", 1920, 1080}, ScreenCase{"phone20x9", 2400, 1080},
                                         ScreenCase{"tablet16x10", 2560, 1600}, ScreenCase{"tablet4x3", 1440, 1080}),
                         [](const testing::TestParamInfo<ScreenCase>& info) { return info.param.shape; });
}  // namespace
