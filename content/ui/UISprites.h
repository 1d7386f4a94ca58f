#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Image;
class SceneObject;
class Sprite;
}  // namespace engine

namespace content {

// Flat shapes drawn in code for panels that have no atlas art: white, to be tinted by the image's colour, and
// nine-sliced so that one sprite fits any size.
std::shared_ptr<engine::Sprite> RoundedRectSprite();
// The outline of a rounded rectangle, for selection frames.
std::shared_ptr<engine::Sprite> RoundedFrameSprite();
// A switch knob's two looks: entry 0 "on" (green), entry 1 "off" (grey).
std::vector<std::shared_ptr<engine::Sprite>> SwitchSprites();
// A rounded, tinted image child placed at `position` from its parent's centre.
engine::Image* AddRoundedImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, engine::Color colour);

}  // namespace content
