#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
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

/// A scrolling grid of equal cells, filled row by row from the top-left, columnCount cells per row, that makes
/// views only for the rows in sight and reuses them. The provider gets the index with its row and column. Put it
/// on the object of a vertical ScrollRect whose content it arranges.
class RecyclingGridView : public UIBehaviour
{
public:
    RecyclingGridView() = default;
    /// The designer fields; a copy starts uninitialised (InitGridView it) and drops the item views it brought.
    RecyclingGridView(const RecyclingGridView& other)
        : UIBehaviour(other), itemTemplates(other.itemTemplates), columnCount(other.columnCount),
          cellSize(other.cellSize), spacing(other.spacing), paddingTop(other.paddingTop),
          paddingLeft(other.paddingLeft), dropCopiedViews(other.pool.GetCreatedCount() > 0)
    {}
    using ItemProvider = std::function<RecyclingListItem*(RecyclingGridView& grid, int index, int row, int column)>;

    std::vector<RecyclingItemTemplate> itemTemplates;
    int columnCount = 1;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    float paddingTop = 0.0f;
    float paddingLeft = 0.0f;

    void InitGridView(int itemCount, ItemProvider provider);
    /// For the provider: a view of the named template, reused or made.
    RecyclingListItem* NewListViewItem(std::string_view templateName);
    void SetListItemCount(int itemCount, bool resetPosition = true);
    int GetItemTotalCount() const { return count; }
    void RefreshAllShownItem();
    void RefreshItemByItemIndex(int index);
    std::vector<int> GetShownItemIndexes() const;
    RecyclingListItem* GetShownItemByItemIndex(int index) const;
    /// Jumps so that the row of `index` starts the view, `offset` units further down.
    void MovePanelToItemIndex(int index, float offset = 0.0f);
    int GetCreatedItemCount() const { return pool.GetCreatedCount(); }
    ScrollRect* GetScrollRect() const;
    void UpdateShownItems();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Shown
    {
        int index;
        Ref<RecyclingListItem> item;
    };

    RectTransform* GetContent() const;
    int RowCount() const;
    float RowPitch() const { return cellSize.y + spacing.y; }
    float ContentHeight() const;
    float GetScrollOffset() const;
    void SetScrollOffset(float offset);
    RecyclingListItem* RequestItem(int index);
    void PlaceItem(RecyclingListItem& item, int index);
    void RecycleAll();

    ItemProvider provider;
    RecyclingItemPool pool;
    std::vector<Shown> shown;
    std::vector<Ref<RecyclingListItem>> handedOut;
    int count = 0;
    bool initialised = false;
    bool updating = false;
    std::uint64_t scrollListener = 0;
    Ref<ScrollRect> listenedScroll;
    bool dropCopiedViews = false;
};

}  // namespace engine
