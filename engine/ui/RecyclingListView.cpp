/*
 * Shows a long list of rows of differing sizes through a small set of reused views. Unseen rows
 * count with a default size; a row is measured when the provider fills its view, and the sizes
 * live in a sum tree that quickly answers where a row starts and which row lies at an offset.
 * After InitListView, scrolling, jumps, snapping and refreshes lead to UpdateShownItems, which
 * lets FillView choose and place rows and then sizes the content. A negative count makes the list
 * open-ended: it grows until the provider gives no row.
 */
#include "engine/ui/RecyclingListView.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine {
namespace {
// Rows an open-ended list reserves past the last one it knows, so it can scroll on and find more.
constexpr int OpenEndedLookahead = 16;
// Used while defaultRowSize is zero or negative, so that unseen rows still take up room.
constexpr float FallbackRowSize = 100.0f;
}  // namespace

void RecyclingListView::Awake()
{
    pool.SetTemplates(itemTemplates);
    if (dropCopiedViews) RecyclingItemPool::DropViews(GetContent());
    dropCopiedViews = false;
}

ScrollRect* RecyclingListView::GetScrollRect() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingListView::GetContent() const
{
    ScrollRect* scroll = GetScrollRect();
    return scroll ? scroll->content.Get() : nullptr;
}

void RecyclingListView::InitListView(int itemCount, ItemProvider itemProvider)
{
    pool.SetTemplates(itemTemplates);
    provider = std::move(itemProvider);
    // Set before the content check, so a list without content still counts as initialised; updates
    // then stop at their own content check.
    initialised = true;
    if (!GetContent()) {
        Log::Error("Recycling list '" + GetSceneObject()->GetPath() + "' has no ScrollRect with a content rect.");
        return;
    }
    ArrangeContent();
    SetListItemCount(itemCount, true);
}

RecyclingListItem* RecyclingListView::NewListViewItem(std::string_view templateName)
{
    RectTransform* content = GetContent();
    if (!content) return nullptr;
    RecyclingListItem* item = pool.Take(templateName, *content);
    if (item) handedOut.emplace_back(item);
    return item;
}

void RecyclingListView::ArrangeContent()
{
    RectTransform* content = GetContent();
    const bool vertical = Axis() == 1;
    // The content hangs from the view's start edge and grows along the list.
    if (vertical) {
        // Vertical lists hang from the top edge (1), or from the bottom (0) when reversed;
        // horizontal ones from the left (0), or from the right (1) when reversed.
        const float edge = Reversed() ? 0.0f : 1.0f;
        content->SetAnchors({0.0f, edge}, {1.0f, edge});
        content->SetPivot({0.5f, edge});
    } else {
        const float edge = Reversed() ? 1.0f : 0.0f;
        content->SetAnchors({edge, 0.0f}, {edge, 1.0f});
        content->SetPivot({edge, 0.5f});
    }
    content->SetAnchoredPosition(Vector2::Zero());
}

// Starts over with default sizes, so measured ones are forgotten. Sizes must be reset before the
// offset is clamped, because MaxScrollOffset adds them up. An open-ended list begins with 16
// assumed rows.
void RecyclingListView::SetListItemCount(int itemCount, bool resetPosition)
{
    if (!initialised) return;
    openEnded = itemCount < 0;
    count = openEnded ? 0 : itemCount;
    RecycleAll();
    ResetSizes(openEnded ? OpenEndedLookahead : count);
    if (!resetPosition) SetScrollOffset(Mathf::Clamp(GetScrollOffset(), 0.0f, MaxScrollOffset()));
    if (resetPosition) {
        if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
        snapping = false;
        SetScrollOffset(0.0f);
    }
    UpdateShownItems();
}

// Builds a Fenwick tree over the row sizes. tree[n] holds the sum of the rows ending at row n - 1,
// as many as the lowest set bit of n: tree[4] covers rows 0 to 3, tree[6] rows 4 and 5. tree[0] is
// unused.
void RecyclingListView::ResetSizes(int rows)
{
    rowSizes.assign(std::size_t(std::max(rows, 0)), defaultRowSize > 0.0f ? defaultRowSize : FallbackRowSize);
    tree.assign(rowSizes.size() + 1, 0.0f);
    for (std::size_t i = 0; i < rowSizes.size(); ++i) {
        std::size_t at = i + 1;
        tree[at] += rowSizes[i];
        // at & (~at + 1) is the lowest set bit of at; adding it gives the next entry that includes
        // this one, such as 6 + 2 = 8. Passing each finished sum on builds the tree in one pass.
        const std::size_t parent = at + (at & (~at + 1));
        if (parent < tree.size()) tree[parent] += tree[at];
    }
}

// At least doubles the rows, so that growing step by step stays cheap: 16 rows asked for 17 become
// 32. ResetSizes wipes the sizes, so the known ones are saved and written back.
void RecyclingListView::EnsureCapacity(int rows)
{
    if (rows <= int(rowSizes.size())) return;
    const std::vector<float> known = rowSizes;
    ResetSizes(std::max(rows, int(rowSizes.size()) * 2));
    for (std::size_t i = 0; i < known.size(); ++i)
        SetRowSize(int(i), known[i]);
}

// Changes one size and keeps the tree in step, so sizes must not be written to rowSizes directly.
// The index must be an existing row.
void RecyclingListView::SetRowSize(int index, float size)
{
    const float delta = size - rowSizes[std::size_t(index)];
    if (delta == 0.0f) return;
    rowSizes[std::size_t(index)] = size;
    // Visits just the entries that include this row: for index 4 these are 5, 6, 8, 16 and so on.
    for (std::size_t at = std::size_t(index) + 1; at < tree.size(); at += at & (~at + 1))
        tree[at] += delta;
}

// Adds the sizes of the rows before index, which is where that row starts. Index 6 reads tree[6]
// and tree[4]. An index past the end gives the full length.
float RecyclingListView::PrefixLength(int index) const
{
    float sum = 0.0f;
    for (std::size_t at = std::size_t(std::clamp(index, 0, int(rowSizes.size()))); at > 0; at -= at & (~at + 1))
        sum += tree[at];
    return sum;
}

// Walks down the tree in halving steps, skipping blocks that fit in the remaining offset. With
// four rows of 100 and offset 250, the block of 4 (400) is too long, the block of 2 (200) fits and
// leaves 50, and the next row (100) doesn't fit, so the result is 2. An offset at or past the
// total length gives the number of rows, one beyond the last index, which FillView clamps.
int RecyclingListView::IndexAtOffset(float offset) const
{
    // The last row whose start is at or before `offset`.
    std::size_t position = 0;
    std::size_t step = 1;
    while (step * 2 < tree.size())
        step *= 2;
    float remaining = offset;
    for (; step > 0; step /= 2) {
        const std::size_t next = position + step;
        if (next < tree.size() && tree[next] <= remaining) {
            position = next;
            remaining -= tree[next];
        }
    }
    return int(position);
}

float RecyclingListView::GetViewLength() const
{
    const ScrollRect* scroll = GetScrollRect();
    return scroll ? scroll->GetViewBounds().Size()[Axis()] : 0.0f;
}

// The sign depends on the arrangement, so that a growing offset means further into the list in
// each of them. SetScrollOffset is the exact inverse.
float RecyclingListView::GetScrollOffset() const
{
    const RectTransform* content = GetContent();
    if (!content) return 0.0f;
    const Vector2 position = content->GetAnchoredPosition();
    switch (arrangement) {
    case Arrangement::TopToBottom:
        return position.y;
    case Arrangement::BottomToTop:
        return -position.y;
    case Arrangement::LeftToRight:
        return -position.x;
    case Arrangement::RightToLeft:
        return position.x;
    }
    return 0.0f;
}

void RecyclingListView::SetScrollOffset(float offset)
{
    RectTransform* content = GetContent();
    if (!content) return;
    Vector2 position = content->GetAnchoredPosition();
    switch (arrangement) {
    case Arrangement::TopToBottom:
        position.y = offset;
        break;
    case Arrangement::BottomToTop:
        position.y = -offset;
        break;
    case Arrangement::LeftToRight:
        position.x = -offset;
        break;
    case Arrangement::RightToLeft:
        position.x = offset;
        break;
    }
    content->SetAnchoredPosition(position);
}

float RecyclingListView::MaxScrollOffset() const
{
    // An open-ended list may scroll over its reserved rows too, which is how it reaches rows not
    // yet asked for.
    const int rows = openEnded ? int(rowSizes.size()) : count;
    return std::max(0.0f, PrefixLength(rows) - GetViewLength());
}

RecyclingListItem* RecyclingListView::RequestItem(int index)
{
    handedOut.clear();
    RecyclingListItem* item = provider ? provider(*this, index) : nullptr;
    // Views the provider took but did not hand back go back to their pools.
    for (const Ref<RecyclingListItem>& taken : handedOut)
        if (taken && taken.Get() != item) pool.Return(*taken);
    handedOut.clear();
    return item;
}

// Puts a view at the start of its row, after measuring it if asked. The start is the sum of the
// sizes before it, so rows have to be placed in index order.
void RecyclingListView::PlaceItem(RecyclingListItem& item, int index, bool measure)
{
    item.itemIndex = index;
    auto* rect = dynamic_cast<RectTransform*>(item.GetTransform());
    const bool vertical = Axis() == 1;
    const float edge = vertical ? (Reversed() ? 0.0f : 1.0f) : (Reversed() ? 1.0f : 0.0f);
    if (vertical) {
        rect->SetAnchors({0.5f, edge}, {0.5f, edge});
        rect->SetPivot({0.5f, edge});
    } else {
        rect->SetAnchors({edge, 0.5f}, {edge, 0.5f});
        rect->SetPivot({edge, 0.5f});
    }
    if (measure) {
        // A freshly filled row may have been resized by its provider or its own layout.
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
        const RecyclingItemTemplate* source = pool.FindTemplate(item.GetTemplateName());
        // Template padding counts as part of the row, so a view of 80 with padding 10 moves the
        // next row's start by 90.
        const float size = rect->GetRect().Size()[vertical ? 1 : 0] + (source ? source->padding : 0.0f);
        // A negative defaultRowSize means not known yet. Once learned it stays, and later calls to
        // ResetSizes use it; a default of exactly 0 is never learned and keeps the fallback.
        if (defaultRowSize < 0.0f && size > 0.0f) {
            // The first row seen sets the size of the rows not yet seen.
            defaultRowSize = size;
            for (int i = 0; i < int(rowSizes.size()); ++i)
                if (i != index) SetRowSize(i, size);
        }
        if (index < int(rowSizes.size())) SetRowSize(index, size);
    }
    const float start = PrefixLength(index);
    // Rows run away from the edge they hang from: down from the top or left from the right edge is
    // negative, up or to the right is positive.
    const float sign = (vertical != Reversed()) ? -1.0f : 1.0f;
    Vector2 position = Vector2::Zero();
    position[vertical ? 1 : 0] = sign * start;
    rect->SetAnchoredPosition(position);
}

void RecyclingListView::UpdateShownItems()
{
    RectTransform* content = GetContent();
    if (!initialised || !content || updating) return;
    updating = true;
    const bool endFound = FillView();
    const int rows = openEnded ? int(rowSizes.size()) : count;
    Vector2 size = content->GetSizeDelta();
    // The content is sized after FillView, because measuring rows there changes the total length.
    size[Axis()] = PrefixLength(rows);
    content->SetSizeDelta(size);
    updating = false;
    // A list that just found its end, or shrank, may be scrolled past its last row.
    if (endFound || GetScrollOffset() > MaxScrollOffset() + 0.5f) {
        const float clamped = Mathf::Clamp(GetScrollOffset(), 0.0f, MaxScrollOffset());
        if (clamped != GetScrollOffset()) {
            SetScrollOffset(clamped);
            // The offset has moved since the first pass, so the rows in sight are chosen again.
            updating = true;
            FillView();
            updating = false;
        }
    }
}

bool RecyclingListView::FillView()
{
    const float viewEnd = GetScrollOffset() + GetViewLength();
    // Content pulled past its start has a negative offset, which counts as 0 here.
    const int firstGuess = IndexAtOffset(std::max(GetScrollOffset(), 0.0f));
    const int rows = openEnded ? int(rowSizes.size()) : count;
    const int first = std::clamp(firstGuess, 0, std::max(rows - 1, 0));

    // Views of rows before the first go back to their pools now, in index order, so reuse follows the scroll.
    std::vector<Shown> kept;
    for (Shown& each : shown) {
        if (!each.item) continue;
        if (each.index >= first)
            kept.push_back(each);
        else
            pool.Return(*each.item);
    }
    shown.clear();

    bool endFound = false;
    // Rows are added while they start inside the view; each is measured before the next one's start is known.
    for (int index = first;; ++index) {
        // Keeps reserved rows ahead of the fill: with 16 rows, index 15 asks for 31 and doubling
        // gives 32.
        if (openEnded && index + 1 >= int(rowSizes.size())) EnsureCapacity(index + OpenEndedLookahead);
        const int limit = openEnded ? int(rowSizes.size()) : count;
        // The first row is let through without the view test, so at least one row is requested
        // even if the view has no length.
        if (index >= limit || (index > first && PrefixLength(index) >= viewEnd)) break;
        auto existing = std::find_if(kept.begin(), kept.end(), [index](const Shown& s) { return s.index == index; });
        if (existing != kept.end()) {
            // A kept view is placed again without measuring, since a row before it may have
            // changed size.
            PlaceItem(*existing->item, index, false);
            shown.push_back(*existing);
            kept.erase(existing);
            continue;
        }
        RecyclingListItem* item = RequestItem(index);
        // In a list with a fixed count, a missing item ends this pass but leaves the count alone.
        // In an open-ended one, none for index 40 sets the count to 40.
        if (!item) {
            if (openEnded) {
                // The provider has no row here: this is the end of the list.
                openEnded = false;
                count = index;
                endFound = true;
            }
            break;
        }
        PlaceItem(*item, index, true);
        shown.push_back({index, item});
    }
    // What is left in kept lies past the last row filled.
    for (Shown& each : kept)
        if (each.item) pool.Return(*each.item);
    return endFound;
}

// Row sizes survive this, so the scroll position still points at the same rows until they are
// measured again.
void RecyclingListView::RefreshAllShownItem()
{
    if (!initialised) return;
    RecycleAll();
    UpdateShownItems();
}

// An index that isn't shown needs nothing, as the provider fills it when it comes into sight.
// Otherwise the row is requested and measured again.
void RecyclingListView::RefreshItemByItemIndex(int index)
{
    auto at = std::find_if(shown.begin(), shown.end(), [index](const Shown& s) { return s.index == index; });
    if (at == shown.end()) return;
    if (at->item) pool.Return(*at->item);
    shown.erase(at);
    UpdateShownItems();
}

std::vector<int> RecyclingListView::GetShownItemIndexes() const
{
    std::vector<int> indexes;
    for (const Shown& each : shown)
        if (each.item) indexes.push_back(each.index);
    return indexes;
}

RecyclingListItem* RecyclingListView::GetShownItemByItemIndex(int index) const
{
    for (const Shown& each : shown)
        if (each.index == index) return each.item.Get();
    return nullptr;
}

void RecyclingListView::MovePanelToItemIndex(int index, float offset)
{
    if (!initialised) return;
    // Must come before the clamp, or a far index in an open-ended list would be cut to the rows
    // reserved so far: with 16 rows, index 100 would become 15.
    if (openEnded) EnsureCapacity(index + OpenEndedLookahead);
    const int rows = openEnded ? int(rowSizes.size()) : count;
    index = std::clamp(index, 0, std::max(rows - 1, 0));
    snapping = false;
    if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
    // Rows not yet measured count with their default size, so the start of a far row is an
    // estimate.
    SetScrollOffset(Mathf::Clamp(PrefixLength(index) + offset, 0.0f, MaxScrollOffset()));
    UpdateShownItems();
}

// Only records the goal; LateUpdate moves the list a step per frame through StepSnap. A new call
// replaces a running snap and restarts its clock.
void RecyclingListView::SnapToItemIndex(int index, float maxSpeed)
{
    if (!initialised) return;
    snapping = true;
    snapIndex = index;
    snapMaxSpeed = maxSpeed;
    snapElapsed = 0.0f;
    if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
}

void RecyclingListView::StepSnap(float deltaTime)
{
    // A drag by the user wins and ends the snap.
    if (ScrollRect* scroll = GetScrollRect(); scroll && scroll->IsDragging()) {
        snapping = false;
        return;
    }
    if (openEnded) EnsureCapacity(snapIndex + OpenEndedLookahead);
    const int rows = openEnded ? int(rowSizes.size()) : count;
    const int index = std::clamp(snapIndex, 0, std::max(rows - 1, 0));
    // Worked out anew on each step, because rows measured along the way shift the target's start.
    const float target = Mathf::Clamp(PrefixLength(index), 0.0f, MaxScrollOffset());
    snapElapsed += deltaTime;
    const float factor = speedCurve.Length() > 0 ? speedCurve.Evaluate(snapElapsed) : 1.0f;
    // The speed is at least 1 unit per second, so a curve that falls to 0 can't stall the snap. A
    // top speed of 600 with curve value 0.5 over 0.02 seconds moves 6 units.
    const float step = Mathf::Max(snapMaxSpeed * factor, 1.0f) * deltaTime;
    const float current = GetScrollOffset();
    const float next = Mathf::MoveTowards(current, target, step);
    if (ScrollRect* scroll = GetScrollRect()) scroll->StopMovement();
    SetScrollOffset(next);
    // The exact comparison works because MoveTowards returns the target itself once it is within
    // one step.
    if (next == target) snapping = false;
    UpdateShownItems();
}

// Leaves row sizes and offset untouched; the next update requests the visible rows from the
// provider again.
void RecyclingListView::RecycleAll()
{
    for (Shown& each : shown)
        if (each.item) pool.Return(*each.item);
    shown.clear();
}

void RecyclingListView::OnEnable()
{
    ScrollRect* scroll = GetScrollRect();
    if (!scroll) return;
    listenedScroll = scroll;
    // The listener holds a Ref, so an event that arrives after the list is gone is ignored.
    Ref<RecyclingListView> self(this);
    scrollListener = scroll->onValueChanged.AddListener([self](Vector2) {
        if (RecyclingListView* list = self.Get()) list->UpdateShownItems();
    });
    UpdateShownItems();
}

void RecyclingListView::LateUpdate()
{
    // Unscaled time keeps a snap moving while the game's time scale is 0.
    if (snapping) StepSnap(Time::UnscaledDeltaTime());
}

void RecyclingListView::OnDisable()
{
    if (ScrollRect* scroll = listenedScroll.Get()) scroll->onValueChanged.RemoveListener(scrollListener);
    scrollListener = 0;
    // A snap under way is dropped, so enabling the list again doesn't resume it.
    snapping = false;
}

void RecyclingListView::OnDestroy() { pool.Clear(); }

}  // namespace engine
