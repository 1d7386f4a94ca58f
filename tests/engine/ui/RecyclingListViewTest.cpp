/*
 * Tests a scrolling list that creates views only for the rows in sight and reuses them as it
 * moves. The fixture builds a viewport 1000 units high with rows of 100, so ten rows fill it
 * exactly. A provider is asked for a row by index, takes a view from the list and writes the index
 * into it. Comparing that written index with the one the list reports shows whether a reused view
 * was refilled. The tests then jump, scroll, resize and snap the list, and count shown rows and
 * created views.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>

namespace {

using engine::RecyclingListItem;
using engine::RecyclingListView;
using engine::Vector2;
using namespace ui_test;

// What a row view shows; the provider fills it.
class RowView : public engine::Behaviour
{
public:
    int shownIndex = -1;
    int initCalls = 0;
};

class RecyclingListViewTest : public testing_support::EngineFixture
{
protected:
    // The scroll rect gets its content before the list is added to the same object. The template
    // reads rowHeight when a view is built, not when the template is registered.
    RecyclingListViewTest()
    {
        engine::RectTransform* view = MakeRect(canvas, "ScrollView", {600, 1000});
        scroll = view->GetSceneObject()->AddComponent<engine::ScrollRect>();
        scroll->horizontal = false;
        scroll->content = MakeRect(view->GetSceneObject(), "Content", {600, 0});
        list = view->GetSceneObject()->AddComponent<RecyclingListView>();
        list->itemTemplates.push_back({"Row", "", [this](engine::SceneObject& root) {
                                           auto* rect = root.AddComponent<engine::RectTransform>();
                                           rect->SetSizeDelta({600, rowHeight});
                                           root.AddComponent<engine::Image>();
                                           root.AddComponent<RowView>();
                                       }});
    }

    // Builds a provider that answers null outside its range, which is how a list of unknown length
    // learns where it ends.
    RecyclingListView::ItemProvider Provider(int rows)
    {
        return [this, rows](RecyclingListView& view, int index) -> RecyclingListItem* {
            if (index < 0 || index >= rows) return nullptr;
            RecyclingListItem* item = view.NewListViewItem("Row");
            auto* row = item->GetComponent<RowView>();
            // The flag lives on the item and survives reuse, so this branch runs once per view and
            // initCalls counts views rather than rows.
            if (!item->isInitHandlerCalled) {
                item->isInitHandlerCalled = true;
                ++row->initCalls;
            }
            row->shownIndex = index;
            // The size is set on each request because a reused view still has the size of the row
            // it showed before.
            if (rowSize) item->GetComponent<engine::RectTransform>()->SetSizeDelta({600, rowSize(index)});
            return item;
        };
    }

    // Both ends are included, so Range(0, 9) has ten entries.
    std::vector<int> Range(int first, int last)
    {
        std::vector<int> indexes(std::size_t(last - first + 1));
        std::iota(indexes.begin(), indexes.end(), first);
        return indexes;
    }

    // Every shown view shows the index the list thinks it shows, at the right place.
    void ExpectViewsMatch()
    {
        // Three sources must agree for each shown row: the index the list looks it up by, the
        // index stored on the item and the index the provider wrote into the view.
        for (int index : list->GetShownItemIndexes()) {
            RecyclingListItem* item = list->GetShownItemByItemIndex(index);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetItemIndex(), index);
            EXPECT_EQ(item->GetComponent<RowView>()->shownIndex, index);
            EXPECT_TRUE(item->GetSceneObject()->IsActiveSelf());
        }
    }

    // Initialised before the constructor body runs, which needs it as the parent of the scroll
    // view.
    engine::SceneObject* canvas = MakeCanvas();
    engine::ScrollRect* scroll = nullptr;
    RecyclingListView* list = nullptr;
    float rowHeight = 100.0f;
    // Left empty, it tests as false and the rows keep the template's size.
    std::function<float(int)> rowSize;
};

TEST_F(RecyclingListViewTest, AHugeListMakesOnlyTheViewsItShowsAndHandsTheRightIndexAfterAJump)
{
    list->InitListView(175000, Provider(175000));
    EXPECT_EQ(list->GetShownItemIndexes(), Range(0, 9));
    EXPECT_EQ(list->GetCreatedItemCount(), 10);
    EXPECT_FLOAT_EQ(scroll->content->GetSizeDelta().y, 175000.0f * 100.0f);
    ExpectViewsMatch();

    list->MovePanelToItemIndex(170000);
    // Row 170000 starts at 17,000,000 units, and ten rows fit from there. The views made for the
    // first rows must serve again, so the created count stays at ten.
    EXPECT_EQ(list->GetShownItemIndexes(), Range(170000, 170009));
    EXPECT_EQ(list->GetCreatedItemCount(), 10);
    ExpectViewsMatch();
    RecyclingListItem* first = list->GetShownItemByItemIndex(170000);
    EXPECT_FLOAT_EQ(first->GetComponent<engine::RectTransform>()->GetAnchoredPosition().y, -17000000.0f);

    // Scrolling on by a row and a half reuses the view that left for the first row that came in.
    scroll->content->SetAnchoredPosition({0, 17000150});
    RunFrames(1);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(170001, 170011));
    // Row 170000 left the view, so its item is free for the first new row, 170010. Row 170011
    // finds none free and needs an eleventh view.
    EXPECT_EQ(list->GetShownItemByItemIndex(170010), first);
    EXPECT_EQ(list->GetCreatedItemCount(), 11);
    ExpectViewsMatch();

    int initCalls = 0;
    for (int index : list->GetShownItemIndexes())
        initCalls += list->GetShownItemByItemIndex(index)->GetComponent<RowView>()->initCalls;
    EXPECT_EQ(initCalls, 11);  // once per view, however often it was reused

    // The last rows stop at the end of the list.
    list->MovePanelToItemIndex(174999);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(174990, 174999));
}

TEST_F(RecyclingListViewTest, CountChangesAndRefreshesAskTheProviderAgain)
{
    int asked = 0;
    auto provider = Provider(1000);
    // The wrapper holds asked and provider by reference, so both must outlive the calls the list
    // makes to it.
    list->InitListView(1000, [&](RecyclingListView& view, int index) {
        ++asked;
        return provider(view, index);
    });
    list->MovePanelToItemIndex(500);
    // Drops the requests made by the initial fill and the jump, so that only the refresh is
    // counted.
    asked = 0;
    list->RefreshAllShownItem();
    EXPECT_EQ(asked, 10);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(500, 509));

    list->SetListItemCount(505, false);
    // Row 500 was on top, but with 505 rows only five would be left below it. The list moves back
    // until the last ten fill the view.
    EXPECT_EQ(list->GetShownItemIndexes(), Range(495, 504));
    list->SetListItemCount(3, true);
    // Three rows take 300 of the 1000 units, so all of them show and no new view is needed.
    EXPECT_EQ(list->GetShownItemIndexes(), Range(0, 2));
    EXPECT_EQ(list->GetCreatedItemCount(), 10);
    ExpectViewsMatch();
}

TEST_F(RecyclingListViewTest, AnOpenEndedListFindsItsEndWhenTheProviderRunsOut)
{
    list->InitListView(-1, Provider(25));
    // A count of -1 means the length is unknown, and it stays so while the provider keeps
    // returning rows.
    EXPECT_EQ(list->GetItemTotalCount(), -1);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(0, 9));
    list->MovePanelToItemIndex(20);
    // Filling the view from row 20 asks for row 25, where the provider returns null. The total
    // becomes 25, and the view falls back to start at 25 - 10 = 15.
    EXPECT_EQ(list->GetItemTotalCount(), 25);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(15, 24));
    EXPECT_FLOAT_EQ(scroll->content->GetSizeDelta().y, 2500.0f);
}

TEST_F(RecyclingListViewTest, RowsOfDifferentSizesStackWithoutGaps)
{
    rowSize = [](int index) { return index % 2 == 0 ? 100.0f : 50.0f; };
    list->InitListView(100, Provider(100));
    // Positions go negative downwards, so the sign is turned to give the distance from the top.
    auto top = [&](int index) {
        return -list->GetShownItemByItemIndex(index)->GetComponent<engine::RectTransform>()->GetAnchoredPosition().y;
    };
    EXPECT_FLOAT_EQ(top(1), 100);
    EXPECT_FLOAT_EQ(top(2), 150);
    EXPECT_FLOAT_EQ(top(3), 250);
    EXPECT_EQ(list->GetShownItemIndexes().back(), 12);  // 7 rows of 100 and 6 of 50 fill 1000
}

TEST_F(RecyclingListViewTest, SnapScrollsToTheRowAtTheCurvedSpeed)
{
    list->InitListView(1000, Provider(1000));
    // The curve's value scales the requested speed: 0.5 * 2400 = 1200.
    list->speedCurve = engine::AnimationCurve::Constant(0, 10, 0.5f);
    list->SnapToItemIndex(40, 2400);  // 1200 units per second
    RunFrames(60, 1.0f / 60);
    EXPECT_TRUE(list->IsSnapping());
    EXPECT_NEAR(scroll->content->GetAnchoredPosition().y, 1200, 1.0f);
    // Row 40 lies 4000 units down, which takes 3.33 seconds or 200 frames. The 60 frames already
    // run and these 150 pass that point, so the snap must have ended exactly on the row.
    RunFrames(150, 1.0f / 60);
    EXPECT_FALSE(list->IsSnapping());
    EXPECT_FLOAT_EQ(scroll->content->GetAnchoredPosition().y, 4000);
    EXPECT_EQ(list->GetShownItemIndexes(), Range(40, 49));
}

TEST_F(RecyclingListViewTest, AnUnknownTemplateNameLogsAndGivesNoView)
{
    // The provider hands on whatever the failed lookup returns, so the list has to cope with
    // getting no view for its very first row.
    list->InitListView(5, [](RecyclingListView& view, int) { return view.NewListViewItem("Missing"); });
    EXPECT_TRUE(log.HasError("no item template named 'Missing'"));
    EXPECT_TRUE(list->GetShownItemIndexes().empty());
}

}  // namespace
