/*
 * Drives a vertical scroll rect through simulated pointer input, its scrollbar and its normalized
 * position, and reads the result from the content's anchored position. The content is 1000 units
 * high in a view of 400, which leaves 600 units of travel. The offset is 0 at the top and 600 at
 * the bottom, while the normalized position runs the other way, from 1 to 0. The last test puts a
 * recycling grid on the same scroll rect, which then sets the content's height itself.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingGridView.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/Scrollbar.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::ScrollRect;
using engine::Vector2;
using namespace ui_test;

class ScrollRectTest : public PointerFixture
{
protected:
    ScrollRectTest()
    {
        engine::Image* view = MakeImage(canvas, "ScrollView", {0, 0}, {400, 400});
        view->GetSceneObject()->AddComponent<engine::RectMask2D>();
        scroll = view->GetSceneObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = MakeRect(view->GetSceneObject(), "Content", {0, 1000});
        // The content is as wide as the view and hangs from its top edge. With the pivot at the
        // top too, an anchored y of 0 means the top edges meet, and a positive y has scrolled down
        // by that much.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        scroll->content = content;
    }

    float ContentY() const { return content->GetAnchoredPosition().y; }

    // Moves in equal steps and ends exactly on the target. The number of steps matters: the drag
    // begins only after the pointer passes a threshold, so part of the first step can be lost.
    void Drag(Vector2 from, Vector2 to, int steps)
    {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            MoveTo(from + (to - from) * (float(i) / float(steps)));
        Release();
    }

    ScrollRect* scroll = nullptr;
    engine::RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, DraggingMovesTheContentAndInertiaCarriesItOn)
{
    Press({0, 0});
    MoveTo({0, 20});
    MoveTo({0, 120});
    // The drag starts where the pointer passed the threshold, so the first 20 units do not move the content.
    EXPECT_FLOAT_EQ(ContentY(), 100);
    EXPECT_NEAR(scroll->GetVerticalNormalizedPosition(), 1.0f - 100.0f / 600.0f, 1e-4f);
    // Another 100 units of movement give the content a speed at the moment of release, which
    // inertia then carries on.
    MoveTo({0, 220});
    Release();
    const float released = ContentY();
    RunFrames(10);
    EXPECT_GT(ContentY(), released);
    RunFrames(600);
    // Six hundred frames are enough for the speed to decay to exactly zero, not merely to
    // something small.
    EXPECT_EQ(scroll->GetVelocity(), Vector2::Zero());
}

TEST_F(ScrollRectTest, ElasticContentSpringsBackAndClampedContentStops)
{
    // Without inertia, only the spring can move the content after the release.
    scroll->inertia = false;
    Drag({0, 0}, {0, -200}, 4);  // pulled down past the top
    EXPECT_LT(ContentY(), 0.0f);
    EXPECT_GT(ContentY(), -200.0f);  // rubber-banded, less than the pointer moved
    RunFrames(120);
    EXPECT_NEAR(ContentY(), 0.0f, 0.5f);

    scroll->movementType = ScrollRect::MovementType::Clamped;
    Drag({0, 0}, {0, 900}, 6);
    // The pointer travels 900 units, more than the 600 available, so clamped content must stop at
    // the bottom with no overshoot.
    EXPECT_FLOAT_EQ(ContentY(), 600);
}

TEST_F(ScrollRectTest, NormalizedPositionAndScrollbarFollowEachOther)
{
    engine::Image* barImage = MakeImage(canvas, "Bar", {300, 0}, {40, 400});
    auto* bar = barImage->GetSceneObject()->AddComponent<engine::Scrollbar>();
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    engine::RectTransform* handle = MakeRect(barImage->GetSceneObject(), "Handle", {0, 0});
    bar->handleRect = handle;
    scroll->SetVerticalScrollbar(bar);

    scroll->SetVerticalNormalizedPosition(0.0f);  // the bottom end
    EXPECT_FLOAT_EQ(ContentY(), 600);
    // The scrollbar is read after a frame has passed. Its size is the visible share of the
    // content, 400 / 1000.
    RunFrames(1);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(bar->GetSize(), 0.4f);

    bar->SetValue(0.5f);
    // In the other direction the content follows at once, without a frame: half of 600 is 300.
    EXPECT_FLOAT_EQ(ContentY(), 300);
}

TEST_F(ScrollRectTest, RecyclingGridShowsOnlyTheRowsInViewAndPassesRowAndColumn)
{
    auto* grid = scroll->GetSceneObject()->AddComponent<engine::RecyclingGridView>();
    grid->columnCount = 4;
    grid->cellSize = {100, 100};
    grid->itemTemplates.push_back({"GridItem", "", [](engine::SceneObject& root) {
                                       root.AddComponent<engine::RectTransform>();
                                       root.AddComponent<engine::Image>();
                                   }});
    std::vector<std::pair<int, int>> cells;
    grid->InitGridView(50, [&](engine::RecyclingGridView& view, int, int row, int column) {
        cells.emplace_back(row, column);
        return view.NewListViewItem("GridItem");
    });
    EXPECT_EQ(grid->GetShownItemIndexes().size(), 16u);  // four rows of four
    // Cell 5 in four columns is in row 5 / 4 = 1 and column 5 % 4 = 1. The sixth request being for
    // cell 5 also shows that cells are asked for in ascending order.
    EXPECT_EQ(cells[5], (std::pair<int, int>{1, 1}));
    // Fifty cells in four columns need 13 rows, the last one holding only two cells.
    EXPECT_FLOAT_EQ(content->GetSizeDelta().y, 13 * 100);

    grid->MovePanelToItemIndex(49);  // its row is the last; the view stops at the end
    const auto shown = grid->GetShownItemIndexes();
    // The last four rows are 9 to 12, so the first cell shown is 9 * 4 = 36. That makes 14 cells,
    // fewer than the 16 views that already exist.
    EXPECT_EQ(shown.front(), 36);
    EXPECT_EQ(shown.back(), 49);
    EXPECT_EQ(grid->GetCreatedItemCount(), 16);
    auto* last = grid->GetShownItemByItemIndex(49);
    EXPECT_EQ(last->GetRow(), 12);
    EXPECT_EQ(last->GetColumn(), 1);

    grid->SetListItemCount(8, true);
    EXPECT_EQ(grid->GetShownItemIndexes().size(), 8u);
    // Eight cells make two rows, 200 units in a view of 400, so there is nothing left to scroll
    // and the content returns to the top.
    EXPECT_FLOAT_EQ(ContentY(), 0);
}

}  // namespace
