#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/UIBehaviour.h"

#include <string>

namespace engine {

/// Marks an item view of a recycling list or grid: the view is reused for other indexes as the list scrolls.
/// Providers use isInitHandlerCalled to run their one-time set-up on a view's first use only.
class RecyclingListItem : public UIBehaviour
{
public:
    bool isInitHandlerCalled = false;

    /// The index this view shows; -1 while it waits in its pool.
    int GetItemIndex() const { return itemIndex; }
    int GetRow() const { return row; }
    int GetColumn() const { return column; }
    const std::string& GetTemplateName() const { return templateName; }

private:
    friend class RecyclingItemPool;
    friend class RecyclingListView;
    friend class RecyclingGridView;

    int itemIndex = -1;
    int row = -1;
    int column = -1;
    std::string templateName;
};

}  // namespace engine
