/*
 * Keeps a body's pending motion in a BodyState and passes changes on to its Bullet body while
 * there is one. Velocity setters store the value first, so it is not lost when no body exists yet,
 * and getters fall back to stored values or the transform. Forces and torques are only summed
 * here, in separate totals for forces and for direct velocity changes. OnEnable adds the body to
 * the world, and OnDisable or the destructor takes it out.
 */
#include "engine/physics/Rigidbody.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsState.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

namespace engine {

using detail::FromBullet;
using detail::ToBullet;

Rigidbody::Rigidbody() : physics(std::make_unique<detail::BodyState>()) {}

Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other), mass(other.mass), drag(other.drag), angularDrag(other.angularDrag),
      useGravity(other.useGravity), isKinematic(other.isKinematic), constraints(other.constraints),
      interpolation(other.interpolation), collisionDetectionMode(other.collisionDetectionMode),
      maxAngularVelocity(other.maxAngularVelocity), sleepThreshold(other.sleepThreshold),
      physics(std::make_unique<detail::BodyState>())
{
    // Copied as an optional: if none was set, the copy stays automatic too.
    physics->centerOfMass = other.physics->centerOfMass;
}

Rigidbody::~Rigidbody()
{
    // Has to happen here, while the BodyState still exists; members are destroyed after this body
    // has run.
    if (physics->world) physics->world->RemoveBody(*this);
}

Vector3 Rigidbody::GetVelocity() const
{
    return physics->body ? FromBullet(physics->body->getLinearVelocity()) : physics->velocity;
}

void Rigidbody::SetVelocity(Vector3 value)
{
    physics->velocity = value;
    if (!physics->body || physics->kinematic) return;
    physics->body->setLinearVelocity(ToBullet(value));
    // A sleeping body is not moved by Bullet, so the new velocity would have no effect without
    // waking it.
    physics->body->activate(true);
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    return physics->body ? FromBullet(physics->body->getAngularVelocity()) : physics->angularVelocity;
}

void Rigidbody::SetAngularVelocity(Vector3 value)
{
    physics->angularVelocity = value;
    if (!physics->body || physics->kinematic) return;
    physics->body->setAngularVelocity(ToBullet(value));
    physics->body->activate(true);
}

Vector3 Rigidbody::GetPosition() const { return physics->body ? physics->position : GetTransform()->GetPosition(); }

void Rigidbody::SetPosition(Vector3 value)
{
    // The transform goes first: TeleportBody is given no pose, so the new one must already be
    // there to be found.
    GetTransform()->SetPosition(value);
    if (physics->world) physics->world->TeleportBody(*this);
}

Quaternion Rigidbody::GetRotation() const { return physics->body ? physics->rotation : GetTransform()->GetRotation(); }

void Rigidbody::SetRotation(Quaternion value)
{
    GetTransform()->SetRotation(value);
    if (physics->world) physics->world->TeleportBody(*this);
}

Vector3 Rigidbody::GetCenterOfMass() const
{
    // Changes only mark the body dirty, so the world is flushed before the automatic centre is
    // read.
    if (physics->world) physics->world->Flush();
    return physics->centerOfMass.value_or(physics->autoCenterOfMass);
}

void Rigidbody::SetCenterOfMass(Vector3 local)
{
    physics->centerOfMass = local;
    if (physics->world) physics->world->MarkBodyDirty(*this);
}

void Rigidbody::ResetCenterOfMass()
{
    physics->centerOfMass.reset();
    if (physics->world) physics->world->MarkBodyDirty(*this);
}

Vector3 Rigidbody::GetWorldCenterOfMass() const { return GetPosition() + GetRotation() * GetCenterOfMass(); }

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const
{
    // The spin adds angular velocity × lever arm: 2 rad/s about y at a point 3 m out along x adds
    // 6 m/s.
    return GetVelocity() + Vector3::Cross(GetAngularVelocity(), worldPoint - GetWorldCenterOfMass());
}

// Converts the four modes into two totals. For a mass of 2 and an amount of 10, Force adds 10 and
// Acceleration 20 to the force, while Impulse adds 5 and VelocityChange 10 to the velocity change.
void Rigidbody::AddForce(Vector3 force, ForceMode mode)
{
    if (isKinematic) return;
    // The floor keeps a zero or negative mass from breaking the division below.
    const float m = std::max(mass.Get(), 1e-7f);
    switch (mode) {
    case ForceMode::Force:
        physics->force += force;
        break;
    case ForceMode::Acceleration:
        physics->force += force * m;
        break;
    case ForceMode::Impulse:
        physics->deltaVelocity += force / m;
        break;
    case ForceMode::VelocityChange:
        physics->deltaVelocity += force;
        break;
    }
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode)
{
    AddForce(GetTransform()->TransformDirection(force), mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode)
{
    if (isKinematic) return;
    AddForce(force, mode);
    // The lever arm runs from the centre of mass: a force of 10 at a right angle, 2 m out, gives a
    // torque of 20 in the same mode.
    AddTorque(Vector3::Cross(position - GetWorldCenterOfMass(), force), mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode)
{
    if (isKinematic) return;
    switch (mode) {
    case ForceMode::Force:
        physics->torque += torque;
        break;
    case ForceMode::Acceleration:
        // The torque total holds real torques, so an angular acceleration becomes a velocity
        // change at once: 10 rad/s² over a 0.02 s step adds 0.2 rad/s.
        physics->deltaAngularVelocity += torque * Time::FixedDeltaTime();
        break;
    case ForceMode::Impulse:
        if (physics->body) {
            physics->deltaAngularVelocity += FromBullet(physics->body->getInvInertiaTensorWorld() * ToBullet(torque));
        } else {
            // No shape yet: a 0.5 m sphere of the body's mass stands in.
            physics->deltaAngularVelocity += torque / (0.4f * std::max(mass.Get(), 1e-7f) * 0.25f);
        }
        break;
    case ForceMode::VelocityChange:
        physics->deltaAngularVelocity += torque;
        break;
    }
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode)
{
    AddTorque(GetTransform()->TransformDirection(torque), mode);
}

// Only noted here; a second call before the target is used replaces the first.
void Rigidbody::MovePosition(Vector3 position) { physics->movePosition = position; }
void Rigidbody::MoveRotation(Quaternion rotation) { physics->moveRotation = Quaternion::Normalize(rotation); }

void Rigidbody::Sleep()
{
    // Noted before the early return, so the request is kept even without a Bullet body.
    physics->sleepRequested = true;
    if (!physics->body || physics->kinematic) return;
    // Otherwise the body would carry on with its old motion when woken.
    physics->body->setLinearVelocity(btVector3(0, 0, 0));
    physics->body->setAngularVelocity(btVector3(0, 0, 0));
    physics->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp()
{
    // Cancels a sleep request that is still noted.
    physics->sleepRequested = false;
    if (physics->body) physics->body->activate(true);
}

bool Rigidbody::IsSleeping() const { return physics->body && !physics->kinematic && !physics->body->isActive(); }

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }

void Rigidbody::OnDisable()
{
    if (physics->world) physics->world->RemoveBody(*this);
}

}  // namespace engine
