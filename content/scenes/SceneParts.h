#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <string>

namespace engine {
class SceneObject;
class Text;
class Transform;
}  // namespace engine

namespace content {

// Pieces the hand-built scenes (the shooting range, the developer test scenes, the sample levels) are made of.

// A lit solid box with a box collider.
engine::SceneObject* AddSolidBlock(const std::string& name, engine::Vector3 position, engine::Vector3 size,
                                   engine::Color color, engine::Transform* parent = nullptr);
// A directional sun and a ground of the given half extent.
void AddSunAndGround(float halfExtent, engine::Color groundColor);
// A text of the screen canvas, anchored at the top left at `position` (reference pixels).
engine::Text* AddScreenText(engine::SceneObject& canvas, const std::string& name, engine::Vector2 position,
                            int fontSize);

}  // namespace content
