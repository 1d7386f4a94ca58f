#pragma once
#include "engine/core/Vector3.h"

#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

/// One point where two colliders touch, seen from the receiving side.
struct ContactPoint
{
    Vector3 point;
    Vector3 normal;  // unit, pointing from the other collider toward this one
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
    float separation = 0.0f;  // negative while the shapes overlap
};

/// A contact between two colliders, as one side of it sees it. Passed to OnCollisionEnter/Stay/Exit and valid only
/// for that call: keep a Ref<Collider> to hold on to the other collider.
class Collision
{
public:
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the other collider's rigid body, if any
    Vector3 relativeVelocity;            // the other side's velocity minus this side's, just before the contact's step
    Vector3 impulse;                     // total impulse the contact applied during the step
    std::vector<ContactPoint> contacts;  // empty on exit

    Transform* GetTransform() const;
    SceneObject* GetSceneObject() const;
    int GetContactCount() const { return int(contacts.size()); }
};

}  // namespace engine
