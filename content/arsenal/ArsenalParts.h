#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace content {

// A horizontal bar of the arsenal's menus: a dark track with a fill child ("Fill") driven by a 0..1 slider.
engine::Slider* AddBar(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Color fill);
// A stat row (game::PropItem): icon, name, value text and bar.
engine::SceneObject* AddStatRow(engine::SceneObject& parent, const std::string& name);

}  // namespace content
