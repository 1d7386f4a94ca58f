/*
 * Both getters go through the other collider and return null when there is none.
 */
#include "engine/physics/Collision.h"
#include "engine/physics/Collider.h"

namespace engine {

Transform* Collision::GetTransform() const { return collider ? collider->GetTransform() : nullptr; }
SceneObject* Collision::GetSceneObject() const { return collider ? collider->GetSceneObject() : nullptr; }

}  // namespace engine
