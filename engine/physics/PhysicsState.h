#pragma once
// The Bullet side of colliders and bodies. Only the physics module's sources include this header.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class PhysicsWorld;
class WheelCollider;

namespace detail {

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
inline btTransform MakeTransform(Vector3 position, Quaternion rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}

/// A shape and whatever it points into (mesh arrays), which must outlive it.
struct BuiltShape
{
    std::unique_ptr<btCollisionShape> shape;
    std::shared_ptr<void> keepAlive;
};

enum class ColliderRole
{
    Static,      // its own fixed object, moved only by syncing its transform
    Follower,    // its own object on a rigid body's pose: triggers and triangle meshes of a body
    Child,       // a part of its rigid body's compound shape
    Controller,  // its own kinematic object, moved by CharacterController::Move
    Wheel,       // a wheel of its rigid body's vehicle, no shape
};

/// What the user pointer of a btCollisionObject is, told by its user index.
enum ObjectTag : int
{
    ColliderObject = 1,  // user pointer: Collider
    BodyObject = 2,      // user pointer: Rigidbody; its compound children's user pointers are the colliders
};

struct ColliderState
{
    PhysicsWorld* world = nullptr;  // set while the collider is registered
    std::size_t slot = 0;           // index in the world's collider list
    bool pending = false;           // waits for the next build
    ColliderRole role = ColliderRole::Static;
    Rigidbody* body = nullptr;  // the rigid body it belongs to
    std::shared_ptr<void> keepAlive;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;
    int childIndex = -1;
    // What was last applied, to notice changes of the designer fields and the transform.
    std::array<float, 8> key{};
    Vector3 scale;
    Vector3 position;
    Quaternion rotation;
    int layer = -1;
    bool trigger = false;
};

struct VehicleState
{
    std::unique_ptr<btVehicleRaycaster> raycaster;
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<WheelCollider*> wheels;  // in the vehicle's wheel order
};

/// The fields a step reads of every body come first, in the order it reads them, so that a kinematic walker's step
/// touches three lines of it.
struct alignas(64) BodyState
{
    std::unique_ptr<btRigidBody> body;
    // What was last applied or written back.
    Vector3 position;
    Quaternion rotation;
    // Interpolation: the pose of the step before.
    Vector3 previousPosition;
    Quaternion previousRotation;

    // Velocity before the current step, for the relative velocity of contacts.
    Vector3 stepVelocity;
    // What the next step applies.
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
    std::unique_ptr<VehicleState> vehicle;
    bool kinematic = false;
    bool showing = false;         // `shown` is what the transform displays
    bool kinematicMoved = false;  // a kinematic body's pose changed over this step: its contacts keep reporting
    bool hasFollowers = false;    // `followers` is not empty

    std::optional<Vector3> centerOfMass;  // set by code, object-local
    Vector3 autoCenterOfMass;
    Vector3 stepAngularVelocity;
    Vector3 shownPosition;
    Quaternion shownRotation;

    PhysicsWorld* world = nullptr;
    std::size_t slot = 0;
    bool pending = false;     // waits for its Bullet body
    bool shapeDirty = false;  // its children changed: rebuild the compound and the mass
    bool sleepRequested = false;
    bool gravity = true;
    float mass = -1.0f;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> children;  // in compound order
    std::vector<Collider*> followers;
    std::vector<WheelCollider*> wheels;

    // The state kept while there is no Bullet body, and what the next step applies.
    Vector3 velocity;
    Vector3 angularVelocity;
    Vector3 force;
    Vector3 torque;
    Vector3 deltaVelocity;
    Vector3 deltaAngularVelocity;
};

/// The collider behind a Bullet object, or behind child `childIndex` of a body's compound; none for foreign objects.
inline Collider* ColliderOf(const btCollisionObject& object, int childIndex)
{
    switch (object.getUserIndex()) {
    case ColliderObject:
        return static_cast<Collider*>(object.getUserPointer());
    case BodyObject: {
        // A body of one centred collider uses that collider's shape directly.
        if (object.getCollisionShape()->getShapeType() != COMPOUND_SHAPE_PROXYTYPE)
            return static_cast<Collider*>(object.getCollisionShape()->getUserPointer());
        const auto* compound = static_cast<const btCompoundShape*>(object.getCollisionShape());
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        return static_cast<Collider*>(compound->getChildShape(childIndex)->getUserPointer());
    }
    default:
        return nullptr;
    }
}

/// The collider of a shape met in a contact: a compound's part, or the object of a mesh's temporary triangle.
inline Collider* ColliderOfShape(const btCollisionObjectWrapper& wrapper)
{
    if (auto* collider = static_cast<Collider*>(wrapper.getCollisionShape()->getUserPointer())) return collider;
    if (wrapper.getCollisionObject()->getUserIndex() == ColliderObject)
        return static_cast<Collider*>(wrapper.getCollisionObject()->getUserPointer());
    return nullptr;
}

inline bool IsOurs(const btCollisionObject& object)
{
    return object.getUserIndex() == ColliderObject || object.getUserIndex() == BodyObject;
}

}  // namespace detail
}  // namespace engine
