#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

#include <string>

namespace game {
class UIWeaponPanel;
}

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace content {

// A horizontal bar of the arsenal's menus: a dark track with a fill child ("Fill") driven by a 0..1 slider.
engine::Slider* AddBar(engine::SceneObject& parent, const std::string& name, engine::Vector2 size, engine::Color fill);
// A vertically scrolled, masked list at the anchor whose content ("WeaponParent") is a grid of `columns` cells
// growing downwards; returns the grid.
engine::SceneObject* AddScrolledGrid(engine::SceneObject& parent, engine::Vector2 size, engine::Vector2 anchor,
                                     engine::Vector2 offset, engine::Vector2 cell, engine::Vector2 spacing,
                                     int columns);
// A stat row (game::PropItem): icon, name, value text and bar.
engine::SceneObject* AddStatRow(engine::SceneObject& parent, const std::string& name);

// The main weapon's four attachment slots, in a row at the top right of its view.
void AddAttachmentSlots(engine::SceneObject& view, game::UIWeaponPanel& panel);
// The attachment page over the panel: the bag's grid, Sell with its price, Fit, and a backdrop that closes it.
void AddAttachmentPage(engine::SceneObject& root, game::UIWeaponPanel& panel);

}  // namespace content
