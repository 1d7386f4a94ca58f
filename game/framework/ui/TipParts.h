#pragma once
#include "engine/core/Vector3.h"

namespace engine {
class Component;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace game::tips {

// The parts every tip template carries: its own layout rectangle, a child image and a child text.
engine::RectTransform* RectOf(engine::Component& panel);
engine::Image* ChildImage(engine::Component& panel);
engine::Text* ChildText(engine::Component& panel);
void SetLayoutPosition(engine::Component& panel, engine::Vector3 position);
// The child image and text fully opaque at once.
void SetOpaque(engine::Component& panel);

}  // namespace game::tips
