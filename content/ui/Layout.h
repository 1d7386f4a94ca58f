#pragma once
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class SceneObject;
class RectTransform;
}  // namespace engine

namespace content {

// A child with a layout rectangle of the given size, centred on its parent.
engine::SceneObject* AddRectChild(engine::SceneObject& parent, const std::string& name, engine::Vector2 size);
// A child filling its parent.
engine::SceneObject* AddStretchedChild(engine::SceneObject& parent, const std::string& name);
// The root "UICanvas" every scene with panels holds, with "StackPanel" (the parent of every panel) and
// "EffectPanel" (fly-ins and effects over the panels).
engine::SceneObject* BuildUICanvas();

}  // namespace content
