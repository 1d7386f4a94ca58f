/*
 * Makes item views from named templates and keeps returned ones for reuse. Take prefers an idle
 * view and instantiates only when none is left; Return switches a view off and files it under its
 * template name. Views in use are not tracked here, so whoever took one must return it.
 */
#include "engine/ui/RecyclingItemPool.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RecyclingListItem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const RecyclingItemTemplate* RecyclingItemPool::FindTemplate(std::string_view name) const
{
    for (const RecyclingItemTemplate& each : templates)
        if (each.name == name) return &each;
    return nullptr;
}

RecyclingListItem* RecyclingItemPool::Take(std::string_view name, RectTransform& content)
{
    auto& waiting = idle[std::string(name)];
    while (!waiting.empty()) {
        Ref<RecyclingListItem> item = waiting.back();
        waiting.pop_back();
        // An idle view may have been destroyed meanwhile; its empty reference is dropped and the
        // next one is tried.
        if (!item) continue;
        item->GetSceneObject()->SetActive(true);
        return item.Get();
    }
    const RecyclingItemTemplate* source = FindTemplate(name);
    if (!source) {
        Log::Error("A recycling view has no item template named '" + std::string(name) + "'; no item is made.");
        return nullptr;
    }
    SceneObject* made = nullptr;
    if (source->builder) {
        made = Instantiate(Template(source->name, source->builder), &content);
    } else {
        made = Instantiate(source->templatePath, &content);
    }
    if (!made) return nullptr;
    ++created;
    // The list and grid use the view's RectTransform without a check when placing it, so it is
    // ensured here.
    if (!dynamic_cast<RectTransform*>(made->GetTransform())) made->AddComponent<RectTransform>();
    RecyclingListItem* item = made->GetComponent<RecyclingListItem>();
    if (!item) item = made->AddComponent<RecyclingListItem>();
    // Return files the view under this name, so it must match the name that Take looks up.
    item->templateName = source->name;
    return item;
}

void RecyclingItemPool::Return(RecyclingListItem& item)
{
    item.itemIndex = -1;
    item.row = -1;
    item.column = -1;
    item.GetSceneObject()->SetActive(false);
    idle[item.templateName].emplace_back(&item);
}

void RecyclingItemPool::DropViews(RectTransform* content)
{
    if (!content) return;
    // Views are collected first, so that destroying them can't shift the child indexes during the
    // walk.
    std::vector<SceneObject*> views;
    for (int i = 0; i < content->GetChildCount(); ++i) {
        SceneObject* child = content->GetChild(i)->GetSceneObject();
        if (child->GetComponent<RecyclingListItem>()) views.push_back(child);
    }
    for (SceneObject* view : views) {
        view->SetActive(false);
        Destroy(view);
    }
}

void RecyclingItemPool::Clear()
{
    for (auto& [name, waiting] : idle)
        for (const Ref<RecyclingListItem>& item : waiting)
            if (item) Destroy(item->GetSceneObject());
    idle.clear();
}

}  // namespace engine
