/*
 * Puts a backdrop image, a mask, a scroll rect and a recycling list on one object, with a single
 * content rect beneath it for the scrolling.
 */
#include "content/ui/ScrollList.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace content {

engine::RecyclingListView* AddVerticalList(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                                           engine::RecyclingItemTemplate row)
{
    engine::SceneObject* view = AddImage(parent, name, size, engine::Color{0, 0, 0, 0.35f})->GetSceneObject();
    // The image doubles as the clip shape; showing it keeps the backdrop visible.
    view->AddComponent<engine::Mask>()->showMaskGraphic = true;
    auto* scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // Full width but zero height, as there are no rows yet to give it one.
    engine::SceneObject* content = AddRectChild(*view, "Content", {size.x, 0.0f});
    Place(content, {0.5f, 1.0f}, {0.0f, 0.0f});
    scroll->content = RectOf(*content);
    auto* list = view->AddComponent<engine::RecyclingListView>();
    list->itemTemplates.push_back(std::move(row));
    return list;
}

}  // namespace content
