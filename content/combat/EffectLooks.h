#pragma once
#include "engine/core/Color.h"

#include <memory>

namespace engine {
class Material;
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace content {

// The looks the battle's effects share, so a flash glows and blood or smoke covers what is behind it.

// Draws the particles on `root` blended over what is behind them rather than added to it: dark colours (blood,
// smoke, scorch) stay dark instead of turning into pale glows on light walls.
void DrawBlended(engine::SceneObject& root);
// Fades the particles out over their life and scales them to `endSize` times their start size.
void FadeOut(engine::ParticleSystem& particles, float endSize);
// A soft round glow of that colour, added to what is behind it: for flash quads.
std::shared_ptr<engine::Material> GlowMaterial(engine::Color color);
// A soft round patch of that colour blended over what is under it: for marks on the ground.
std::shared_ptr<engine::Material> MarkMaterial(engine::Color color);

}  // namespace content
