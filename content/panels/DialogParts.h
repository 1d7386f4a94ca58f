#pragma once
#include "engine/core/Vector2.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace content {

// A dialog over a dark backdrop: its body ("Panel", the dark frame) of the given size in the middle, with the title
// at its top centre (none when empty).
engine::SceneObject* AddDialogBody(engine::SceneObject& root, engine::Vector2 size, std::string_view title);

}  // namespace content
