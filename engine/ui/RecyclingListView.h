#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/ui/RecyclingItemPool.h"
#include "engine/ui/UIBehaviour.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class RecyclingListItem;
class RectTransform;
class ScrollRect;

/// A scrolling list of any number of rows that makes views only for the rows in sight and reuses them as the list
/// scrolls. The caller's provider returns the view for an index (taking it with NewListViewItem), or none past
/// the end. Rows may differ in size: a row's size is read when it is first shown; unseen rows count as the size
/// of the first row seen. Put it on the object of a ScrollRect whose content it arranges.
class RecyclingListView : public UIBehaviour
{
public:
    RecyclingListView() = default;
    /// The designer fields; a copy starts uninitialised (InitListView it) and drops the row views it brought.
    RecyclingListView(const RecyclingListView& other)
        : UIBehaviour(other), arrangement(other.arrangement), itemTemplates(other.itemTemplates),
          speedCurve(other.speedCurve), dropCopiedViews(other.pool.GetCreatedCount() > 0)
    {}
    enum class Arrangement
    {
        TopToBottom,
        BottomToTop,
        LeftToRight,
        RightToLeft
    };
    using ItemProvider = std::function<RecyclingListItem*(RecyclingListView& list, int index)>;

    Arrangement arrangement = Arrangement::TopToBottom;
    std::vector<RecyclingItemTemplate> itemTemplates;
    /// Speed factor over seconds since a snap began: each frame a snap moves maxSpeed x curve(t) per second.
    AnimationCurve speedCurve;

    /// Starts the list with `itemCount` rows (-1: rows are asked for until the provider returns none).
    void InitListView(int itemCount, ItemProvider provider);
    /// For the provider: a view of the named template, reused or made.
    RecyclingListItem* NewListViewItem(std::string_view templateName);

    /// Changes the row count; with resetPosition the list goes back to its first row.
    void SetListItemCount(int itemCount, bool resetPosition = true);
    /// The row count; -1 while an open-ended list has not found its end.
    int GetItemTotalCount() const { return openEnded ? -1 : count; }
    /// Asks the provider again for every shown row.
    void RefreshAllShownItem();
    void RefreshItemByItemIndex(int index);
    std::vector<int> GetShownItemIndexes() const;
    bool IsItemShown(int index) const { return GetShownItemByItemIndex(index) != nullptr; }
    RecyclingListItem* GetShownItemByItemIndex(int index) const;

    /// Jumps so that row `index` starts the view, `offset` units further along.
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    /// Scrolls to row `index` over the coming frames at maxSpeed units per second times speedCurve(t).
    void SnapToItemIndex(int index, float maxSpeed);
    bool IsSnapping() const { return snapping; }
    void StopSnapping() { snapping = false; }

    /// Views made so far (shown and idle).
    int GetCreatedItemCount() const { return pool.GetCreatedCount(); }
    ScrollRect* GetScrollRect() const;
    /// Lays out the rows for the current scroll position now; runs by itself when the content moves.
    void UpdateShownItems();

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shown
    {
        int index;
        Ref<RecyclingListItem> item;
    };

    /// The layout axis rows follow: 1 for vertical lists, 0 for horizontal ones.
    int Axis() const
    {
        return arrangement == Arrangement::LeftToRight || arrangement == Arrangement::RightToLeft ? 0 : 1;
    }
    bool Reversed() const { return arrangement == Arrangement::BottomToTop || arrangement == Arrangement::RightToLeft; }
    RectTransform* GetContent() const;
    float GetViewLength() const;
    float GetScrollOffset() const;
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    void ArrangeContent();
    void ResetSizes(int rows);
    void EnsureCapacity(int rows);
    void SetRowSize(int index, float size);
    float PrefixLength(int index) const;
    int IndexAtOffset(float offset) const;
    /// Shows the rows in view; true when an open-ended list found its end.
    bool FillView();
    RecyclingListItem* RequestItem(int index);
    void PlaceItem(RecyclingListItem& item, int index, bool measure);
    void RecycleAll();
    void StepSnap(float deltaTime);

    ItemProvider provider;
    RecyclingItemPool pool;
    std::vector<Shown> shown;                       // ascending index
    std::vector<Ref<RecyclingListItem>> handedOut;  // taken by the provider during one request
    int count = 0;
    bool openEnded = false;
    bool initialised = false;
    float defaultRowSize = -1.0f;
    std::vector<float> rowSizes;  // size plus padding of each row
    std::vector<float> tree;      // Fenwick sums over rowSizes
    bool updating = false;
    std::uint64_t scrollListener = 0;
    Ref<ScrollRect> listenedScroll;

    bool dropCopiedViews = false;

    bool snapping = false;
    int snapIndex = 0;
    float snapMaxSpeed = 0.0f;
    float snapElapsed = 0.0f;
};

}  // namespace engine
