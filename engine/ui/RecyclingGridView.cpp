/*
 * Shows a large grid through a small set of reused views. Each update turns the scroll offset into
 * a range of rows, returns the views outside it to the pool and asks the provider for the indexes
 * that have no view yet. InitGridView has to run first, because updates do nothing until then.
 * After that, scroll events, count changes, refreshes and jumps lead to UpdateShownItems, which
 * rebuilds the record of shown views. Cells are equal in size, so a position follows from the
 * index alone and nothing is measured.
 */
#include "engine/ui/RecyclingGridView.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

namespace engine {

ScrollRect* RecyclingGridView::GetScrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingGridView::GetContent() const
{
    ScrollRect* scroll = GetScrollRect();
    return scroll ? scroll->content.Get() : nullptr;
}

void RecyclingGridView::InitGridView(int itemCount, ItemProvider itemProvider)
{
    pool.SetTemplates(itemTemplates);
    provider = std::move(itemProvider);
    initialised = true;
    RectTransform* content = GetContent();
    if (!content) {
        Log::Error("Recycling grid '" + GetSceneObject()->GetPath() + "' has no ScrollRect with a content rect.");
        return;
    }
    // Must come before SetListItemCount, since indexes are divided by columnCount to get rows and
    // columns.
    if (columnCount < 1) {
        Log::Error("Recycling grid '" + GetSceneObject()->GetPath() + "' has " + std::to_string(columnCount) +
                   " columns; it uses 1.");
        columnCount = 1;
    }
    // With anchors and pivot on the top edge, the content's y position is the scroll offset
    // itself: 0 at the top, growing as the grid scrolls down.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetAnchoredPosition(Vector2::Zero());
    SetListItemCount(itemCount, true);
}

// Notes each view it gives out in handedOut, so RequestItem can take back those the provider
// doesn't return.
RecyclingListItem* RecyclingGridView::NewListViewItem(std::string_view templateName)
{
    RectTransform* content = GetContent();
    if (!content) return nullptr;
    RecyclingListItem* item = pool.Take(templateName, *content);
    if (item) handedOut.emplace_back(item);
    return item;
}

// Rounds up so that a part-filled last row counts: 10 items in 3 columns give (10 + 2) / 3 = 4
// rows.
int RecyclingGridView::RowCount() const { return columnCount > 0 ? (count + columnCount - 1) / columnCount : 0; }

float RecyclingGridView::ContentHeight() const
{
    const int rows = RowCount();
    // The last row has no gap below it, so one spacing comes off: 4 rows of 100 with spacing 10
    // and top padding 20 give 20 + 440 - 10 = 450.
    return rows > 0 ? paddingTop + float(rows) * RowPitch() - spacing.y : 0.0f;
}

float RecyclingGridView::GetScrollOffset() const
{
    const RectTransform* content = GetContent();
    return content ? content->GetAnchoredPosition().y : 0.0f;
}

void RecyclingGridView::SetScrollOffset(float offset)
{
    RectTransform* content = GetContent();
    if (!content) return;
    Vector2 position = content->GetAnchoredPosition();
    position.y = offset;
    content->SetAnchoredPosition(position);
}

// Recycles the shown views even if the count is unchanged, so the provider fills the visible cells
// again. A negative count is taken as 0. The new count must be set before the offset is clamped,
// because ContentHeight depends on it.
void RecyclingGridView::SetListItemCount(int itemCount, bool resetPosition)
{
    if (!initialised) return;
    count = std::max(itemCount, 0);
    RecycleAll();
    if (ScrollRect* scroll = GetScrollRect(); scroll && resetPosition) scroll->StopMovement();
    const float view = GetScrollRect() ? GetScrollRect()->GetViewBounds().height : 0.0f;
    const float maxOffset = std::max(0.0f, ContentHeight() - view);
    // Keeping the position still pulls it back when the grid got shorter: a height of 450 in a
    // view of 300 allows offsets up to 150.
    SetScrollOffset(resetPosition ? 0.0f : Mathf::Clamp(GetScrollOffset(), 0.0f, maxOffset));
    UpdateShownItems();
}

RecyclingListItem* RecyclingGridView::RequestItem(int index)
{
    handedOut.clear();
    RecyclingListItem* item = provider ? provider(*this, index, index / columnCount, index % columnCount) : nullptr;
    for (const Ref<RecyclingListItem>& taken : handedOut)
        if (taken && taken.Get() != item) pool.Return(*taken);
    handedOut.clear();
    return item;
}

void RecyclingGridView::PlaceItem(RecyclingListItem& item, int index)
{
    item.itemIndex = index;
    item.row = index / columnCount;
    item.column = index % columnCount;
    auto* rect = dynamic_cast<RectTransform*>(item.GetTransform());
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta(cellSize);
    // Rows go down, so y is negative. Index 7 in 3 columns is row 2, column 1; with cells of 100,
    // spacing 10 and no padding it sits at (110, -220).
    rect->SetAnchoredPosition(
        {paddingLeft + float(item.column) * (cellSize.x + spacing.x), -(paddingTop + float(item.row) * RowPitch())});
}

void RecyclingGridView::UpdateShownItems()
{
    RectTransform* content = GetContent();
    ScrollRect* scroll = GetScrollRect();
    // The updating flag turns away nested calls, such as one from the provider, while the shown
    // list is half rebuilt.
    if (!initialised || !content || !scroll || updating) return;
    updating = true;
    Vector2 size = content->GetSizeDelta();
    size.y = ContentHeight();
    content->SetSizeDelta(size);

    // Top padding is taken off both ends of the view, so row 0 starts at 0 in the sums below.
    const float offset = std::max(GetScrollOffset() - paddingTop, 0.0f);
    const float viewEnd = GetScrollOffset() + scroll->GetViewBounds().height - paddingTop;
    const int firstRow = RowPitch() > 0.0f ? int(std::floor(offset / RowPitch())) : 0;
    int lastRow = firstRow;
    // Adds rows while they start above the view's end. With a pitch of 110, no padding and a view
    // of 300 at offset 0, rows start at 0, 110 and 220, and the one at 330 is left out.
    while (lastRow + 1 < RowCount() && float(lastRow + 1) * RowPitch() < viewEnd)
        ++lastRow;
    const int first = std::min(firstRow * columnCount, count);
    // An empty grid gives first 0 and last -1, so the fill loop doesn't run.
    const int last = std::min((lastRow + 1) * columnCount, count) - 1;

    // Views out of range go back before new ones are requested, so this same pass can reuse them.
    std::vector<Shown> kept;
    for (Shown& each : shown) {
        if (!each.item) continue;
        if (each.index >= first && each.index <= last)
            kept.push_back(each);
        else
            pool.Return(*each.item);
    }
    shown.clear();
    for (int index = first; index <= last; ++index) {
        auto existing = std::find_if(kept.begin(), kept.end(), [index](const Shown& s) { return s.index == index; });
        if (existing != kept.end()) {
            shown.push_back(*existing);
            continue;
        }
        RecyclingListItem* item = RequestItem(index);
        // A hole isn't recorded in shown, so the provider is asked for this index again at the
        // next update.
        if (!item) continue;  // a hole in the grid
        PlaceItem(*item, index);
        shown.push_back({index, item});
    }
    updating = false;
}

void RecyclingGridView::RefreshAllShownItem()
{
    if (!initialised) return;
    RecycleAll();
    UpdateShownItems();
}

// Does nothing for an index that isn't shown; the provider fills it when it scrolls into sight. A
// returned view is the newest idle one of its template, so the provider usually gets the same view
// back.
void RecyclingGridView::RefreshItemByItemIndex(int index)
{
    auto at = std::find_if(shown.begin(), shown.end(), [index](const Shown& s) { return s.index == index; });
    if (at == shown.end()) return;
    if (at->item) pool.Return(*at->item);
    shown.erase(at);
    UpdateShownItems();
}

std::vector<int> RecyclingGridView::GetShownItemIndexes() const
{
    std::vector<int> indexes;
    for (const Shown& each : shown)
        if (each.item) indexes.push_back(each.index);
    return indexes;
}

RecyclingListItem* RecyclingGridView::GetShownItemByItemIndex(int index) const
{
    for (const Shown& each : shown)
        if (each.index == index) return each.item.Get();
    return nullptr;
}

void RecyclingGridView::MovePanelToItemIndex(int index, float offset)
{
    ScrollRect* scroll = GetScrollRect();
    if (!initialised || !scroll) return;
    // Division by columnCount turns the clamped index into its row, so any index of a row scrolls
    // to the same place.
    const int row = std::clamp(index, 0, std::max(count - 1, 0)) / columnCount;
    const float maxOffset = std::max(0.0f, ContentHeight() - scroll->GetViewBounds().height);
    scroll->StopMovement();
    SetScrollOffset(Mathf::Clamp(paddingTop + float(row) * RowPitch() + offset, 0.0f, maxOffset));
    UpdateShownItems();
}

void RecyclingGridView::RecycleAll()
{
    for (Shown& each : shown)
        if (each.item) pool.Return(*each.item);
    shown.clear();
}

void RecyclingGridView::Awake()
{
    // Views copied along with the content are unknown to this grid's own pool, which starts empty,
    // so they are removed rather than reused.
    if (dropCopiedViews) RecyclingItemPool::DropViews(GetContent());
    dropCopiedViews = false;
}

void RecyclingGridView::OnEnable()
{
    ScrollRect* scroll = GetScrollRect();
    if (!scroll) return;
    listenedScroll = scroll;
    // The listener holds a Ref instead of a plain pointer, so a scroll event after the grid is
    // gone does nothing.
    Ref<RecyclingGridView> self(this);
    scrollListener = scroll->onValueChanged.AddListener([self](Vector2) {
        if (RecyclingGridView* grid = self.Get()) grid->UpdateShownItems();
    });
    // Catches up with scrolling that happened while the grid was disabled and not listening.
    UpdateShownItems();
}

void RecyclingGridView::OnDisable()
{
    // Uses the ScrollRect remembered in OnEnable, as that is where the listener id belongs.
    if (ScrollRect* scroll = listenedScroll.Get()) scroll->onValueChanged.RemoveListener(scrollListener);
    scrollListener = 0;
}

void RecyclingGridView::OnDestroy() { pool.Clear(); }

}  // namespace engine
