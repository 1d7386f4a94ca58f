#include "content/ui/Layout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::SceneObject* AddRectChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size)
{
    engine::SceneObject* child = engine::SceneObject::Create(name);
    auto* rect = child->AddComponent<engine::RectTransform>();
    rect->SetParent(parent.GetTransform(), false);
    rect->SetSizeDelta(size);
    return child;
}

engine::SceneObject* AddStretchedChild(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* child = AddRectChild(parent, name, engine::Vector2{0.0f, 0.0f});
    auto* rect = static_cast<engine::RectTransform*>(child->GetTransform());
    rect->SetAnchors(engine::Vector2{0.0f, 0.0f}, engine::Vector2{1.0f, 1.0f});
    rect->SetSizeDelta(engine::Vector2{0.0f, 0.0f});
    return child;
}

engine::SceneObject* BuildUICanvas()
{
    engine::SceneObject* canvas = engine::SceneObject::Create("UICanvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>()->referenceResolution = engine::Vector2{1334.0f, 750.0f};
    canvas->AddComponent<engine::GraphicRaycaster>();
    AddStretchedChild(*canvas, "StackPanel");
    AddStretchedChild(*canvas, "EffectPanel");
    return canvas;
}

}  // namespace content
