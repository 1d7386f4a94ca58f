/*
 * Builds small UI hierarchies, lets the layout code run over them and compares the resulting
 * rectangles with positions worked out by hand. The fixture adds children with chosen preferred
 * and flexible sizes, and reads their final rectangles back in the parent's own space. Three tests
 * force a rebuild on the root they built, while the last one lets an ordinary frame do the work.
 * Settings have to be in place before that rebuild or frame, because the expectations describe the
 * state it leaves behind.
 */
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using namespace ui_test;

class LayoutTest : public testing_support::EngineFixture
{
protected:
    // Children's rects in the group's space as (x, y, width, height).
    std::vector<Rect> ChildRects(RectTransform& group)
    {
        // Going through world corners and back into the group's space gives the same kind of
        // numbers whatever anchors and pivot a child has. Inactive children are skipped, so an
        // index into the result counts active children only and can differ from the child index.
        // Each child must be a RectTransform, since the cast result is used unchecked.
        std::vector<Rect> rects;
        for (int i = 0; i < group.GetChildCount(); ++i) {
            auto* child = dynamic_cast<RectTransform*>(group.GetChild(i));
            if (!child->GetSceneObject()->IsActiveSelf()) continue;
            const auto corners = child->GetWorldCorners();
            // Corner 0 is the bottom left and corner 2 the top right, which together are enough
            // for an unrotated rectangle.
            const engine::Vector3 min = group.InverseTransformPoint(corners[0]);
            const engine::Vector3 max = group.InverseTransformPoint(corners[2]);
            rects.push_back(Rect::MinMaxRect(min.x, min.y, max.x, max.y));
        }
        return rects;
    }

    // Returns the layout element rather than the transform, so a test can go on to deactivate the
    // child or exclude it from layout. A negative flexible width leaves that value unset.
    engine::LayoutElement* AddChild(RectTransform& group, float preferredWidth, float preferredHeight,
                                    float flexibleWidth = -1)
    {
        RectTransform* child = MakeRect(group.GetSceneObject(), "Child");
        auto* element = child->GetSceneObject()->AddComponent<engine::LayoutElement>();
        element->preferredWidth = preferredWidth;
        element->preferredHeight = preferredHeight;
        element->flexibleWidth = flexibleWidth;
        return element;
    }
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing)
{
    RectTransform* panel = MakeRect(nullptr, "Panel", {300, 500});
    auto* group = panel->GetSceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected rectangles below show.
    group->padding = {10, 20, 30, 0};
    group->spacing = 5;
    group->childForceExpandHeight = false;
    AddChild(*panel, 100, 50);
    AddChild(*panel, 100, 70);
    // The inactive child must take neither space nor spacing, otherwise the preferred height below
    // would grow by 45.
    AddChild(*panel, 100, 40)->GetSceneObject()->SetActive(false);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*panel);

    const auto rects = ChildRects(*panel);
    ASSERT_EQ(rects.size(), 2u);
    // Widths fill the group less its padding; heights are the preferred ones.
    ExpectRectNear(rects[0], Rect::MinMaxRect(-150 + 10, 250 - 30 - 50, 150 - 20, 250 - 30));
    // The panel is centred on its origin, so its top is at 250. The second row starts at 250 - 30
    // - 50 - 5 = 165 and ends 70 lower, at 95.
    ExpectRectNear(rects[1], Rect::MinMaxRect(-150 + 10, 250 - 30 - 50 - 5 - 70, 150 - 20, 250 - 30 - 50 - 5));
    EXPECT_FLOAT_EQ(group->GetPreferredHeight(), 30 + 50 + 5 + 70);
}

TEST_F(LayoutTest, HorizontalGroupSharesLeftoverWidthByFlexibility)
{
    RectTransform* bar = MakeRect(nullptr, "Bar", {600, 100});
    auto* group = bar->GetSceneObject()->AddComponent<engine::HorizontalLayoutGroup>();
    // With forced expansion off, only the flexible widths decide who gets the spare room.
    group->childForceExpandWidth = false;
    AddChild(*bar, 100, 100, 1);
    AddChild(*bar, 100, 100, 3);
    AddChild(*bar, 100, 100, 0);
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bar);
    const auto rects = ChildRects(*bar);
    // Three preferred widths use 300 of the 600 units. The other 300 are split 1 : 3 : 0, which
    // adds 75, 225 and nothing, and the last child then ends exactly at the right edge.
    EXPECT_FLOAT_EQ(rects[0].width, 100 + 75);
    EXPECT_FLOAT_EQ(rects[1].width, 100 + 225);
    EXPECT_FLOAT_EQ(rects[2].width, 100);
    EXPECT_FLOAT_EQ(rects[2].XMax(), 300);
}

TEST_F(LayoutTest, GridPlacesCellsRowByRowAndAFitterSizesItsContent)
{
    RectTransform* content = MakeRect(nullptr, "Content", {400, 0});
    // A pivot at the top centre puts the content's top at y = 0 and its left edge at x = -200, so
    // growing in height never shifts the cells.
    content->SetPivot({0.5f, 1.0f});
    auto* grid = content->GetSceneObject()->AddComponent<engine::GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 10};
    grid->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    auto* fitter = content->GetSceneObject()->AddComponent<engine::ContentSizeFitter>();
    fitter->verticalFit = engine::ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 7; ++i)
        MakeRect(content->GetSceneObject(), "Cell" + std::to_string(i));
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);

    // Seven cells in three columns need three rows, and the fitter replaces the initial height of
    // 0 with 170.
    EXPECT_FLOAT_EQ(content->GetRect().height, 3 * 50 + 2 * 10);
    const auto rects = ChildRects(*content);
    ExpectRectNear(rects[0], {-200, -50, 100, 50});
    // One column step is 100 + 10, so the third cell starts at -200 + 220 = 20. One row step is 50
    // + 10, which puts the bottom of the second row at -110 and of the third at -170.
    ExpectRectNear(rects[2], {20, -50, 100, 50});
    ExpectRectNear(rects[3], {-200, -110, 100, 50});
    ExpectRectNear(rects[6], {-200, -170, 100, 50});

    grid->startCorner = engine::GridLayoutGroup::Corner::UpperRight;
    grid->childAlignment = engine::TextAnchor::UpperCenter;
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    // 320 units of cells centred in 400 start at -160; from the right, the first cell takes the third column.
    EXPECT_FLOAT_EQ(ChildRects(*content)[0].XMin(), -160 + 2 * 110);
}

TEST_F(LayoutTest, IgnoredChildrenAndEveryFramePassLeaveThemAlone)
{
    RectTransform* canvasRect = RectOf(MakeCanvas());
    RectTransform* list = MakeRect(canvasRect->GetSceneObject(), "List", {300, 300});
    list->GetSceneObject()->AddComponent<engine::VerticalLayoutGroup>();
    AddChild(*list, 100, 100);
    engine::LayoutElement* loose = AddChild(*list, 100, 100);
    loose->ignoreLayout = true;
    loose->GetRectTransform()->SetAnchoredPosition({7, 7});
    // No rebuild is forced here: the frame itself must lay out the list. The ignored child was
    // placed beforehand and has to keep that position, while its sibling is stretched to the
    // list's width of 300.
    RunFrames(1);
    EXPECT_EQ(loose->GetRectTransform()->GetAnchoredPosition(), Vector2(7, 7));
    EXPECT_FLOAT_EQ(ChildRects(*list)[0].width, 300);
}

}  // namespace
