#pragma once
#include "engine/core/Color.h"

#include <string>

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace content {

// A short one-off burst of sparks that plays when asked (not on waking).
engine::ParticleSystem* AddBurst(engine::SceneObject& parent, const std::string& name, engine::Color color,
                                 float duration = 0.5f);
// The burst templates of the menus: "Prefabs/Effect/BluePar" (a card's reveal flash) and
// "Prefabs/Effect/AfterOpenCardPar" (the glow under an opened card).
void RegisterMenuBursts();

}  // namespace content
