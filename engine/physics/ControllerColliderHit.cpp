/*
 * Each getter asks the collider that was hit, or returns null without one; GetRigidbody may flush
 * the physics world on the way.
 */
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Collider.h"

namespace engine {

Rigidbody* ControllerColliderHit::GetRigidbody() const { return collider ? collider->GetAttachedRigidbody() : nullptr; }
Transform* ControllerColliderHit::GetTransform() const { return collider ? collider->GetTransform() : nullptr; }
SceneObject* ControllerColliderHit::GetSceneObject() const { return collider ? collider->GetSceneObject() : nullptr; }

}  // namespace engine
