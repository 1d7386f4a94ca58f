#pragma once
#include "engine/core/Vector2.h"

#include <memory>
#include <string_view>

namespace engine {
class SceneObject;
class Sprite;
}  // namespace engine

namespace content {

// A dialog over a dark backdrop: its body ("Panel", the dark frame) of the given size in the middle, with the title
// at its top centre (none when empty).
engine::SceneObject* AddDialogBody(engine::SceneObject& root, engine::Vector2 size, std::string_view title);
// The face of a dialog's body: the dark frame of the menu's cards, but opaque, so that nothing behind the dialog
// shows through its text.
std::shared_ptr<engine::Sprite> DialogFace();

}  // namespace content
