#pragma once
#include "engine/core/Vector3.h"

namespace engine {

class CharacterController;
class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// A collider that a character controller ran into during Move; valid only during OnControllerColliderHit.
class ControllerColliderHit
{
public:
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;
    Vector3 point;
    Vector3 normal;
    Vector3 moveDirection;    // unit direction of the Move call
    float moveLength = 0.0f;  // how far the controller had come in this Move when it hit

    Rigidbody* GetRigidbody() const;
    Transform* GetTransform() const;
    SceneObject* GetSceneObject() const;
};

}  // namespace engine
