#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"

#include <string>

namespace engine {
class SceneObject;
}

namespace content::enemies {

// A child at a local position, on its parent's layer.
engine::SceneObject* AddChild(engine::SceneObject& parent, const std::string& name, engine::Vector3 at = {});
// A skinned mesh of a primitive, scaled, in a plain lit colour: the bodies' skins (the x-ray and the ice look work
// on skinned meshes).
engine::SceneObject* AddSkin(engine::SceneObject& parent, const std::string& name, engine::PrimitiveType shape,
                             engine::Vector3 at, engine::Vector3 scale, engine::Color colour);
// A particle burst of that colour; `loop` keeps it emitting.
void AddParticles(engine::SceneObject& root, engine::Color colour, float size, float speed, int burst, bool loop);

}  // namespace content::enemies
