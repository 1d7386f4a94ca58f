/*
 * Flies a missile along a precomputed arc by moving its transform directly. OnEnable fixes the
 * destination and the launch velocity once, Update then advances the position and the falling
 * velocity together, and FaceNextPoint looks one step ahead to turn the nose. The target has to be
 * assigned before the object is enabled, because that is the moment the arc is solved. The first
 * collision ends the flight.
 */
#include "game/enemies/MyMissile.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/AiBattleLink.h"

#include <algorithm>
#include <cmath>

namespace game {

engine::Vector3 MyMissile::GetParabolaInitVelocity(engine::Vector3 from, engine::Vector3 to, float gravity,
                                                   float heightOff, float rangeOff)
{
    const engine::Vector3 flatFrom{from.x, 0.0f, from.z};
    const engine::Vector3 flatTo{to.x, 0.0f, to.z};
    const float distance = engine::Vector3::Distance(flatFrom, flatTo);
    const engine::Vector3 direction = (flatTo - flatFrom).Normalized();
    // The apex never lies below the start, so rise cannot be negative. With from.y and to.y at 0,
    // heightOff 16 and gravity -9.8, rise is 16, vy about 17.7 and flight about 3.6 s.
    const float top = std::max(to.y + heightOff, from.y);
    const float rise = top - from.y;
    const float vy = std::sqrt(std::max(-2.0f * gravity * rise, 0.0f));
    const float timeUp = std::sqrt(std::max(-2.0f * rise / gravity, 0.0f));
    const float timeDown = std::sqrt(std::max(-2.0f * (top - to.y) / gravity, 0.0f));
    const float flight = timeUp + timeDown;
    // A zero flight time means no height to climb or fall, and dividing by it would give an
    // infinite speed.
    const float horizontal = flight > 0.0f ? (distance + rangeOff) / flight : 0.0f;
    return {direction.x * horizontal, vy, direction.z * horizontal};
}

engine::Vector3 MyMissile::GetParabolaNextPosition(engine::Vector3 position, engine::Vector3 velocity, float gravity,
                                                   float time)
{
    // Uses the vertical speed at the end of the step, the same value Update stores in velocity.y
    // afterwards, so position and velocity stay in step.
    return position + engine::Vector3{velocity.x, velocity.y + gravity * time, velocity.z} * time;
}

void MyMissile::OnEnable()
{
    // Enabling without a target leaves launched false and Update idle; enabling again after the
    // launch must not restart the arc.
    if (launched || !target) return;
    launched = true;
    dest = target->GetPosition();
    position = GetTransform()->GetPosition();
    velocity = GetParabolaInitVelocity(position, dest, gravity, hight, 0.0f);
    FaceNextPoint(engine::Time::DeltaTime() * speed);
}

void MyMissile::Update()
{
    if (!launched) return;
    const float step = engine::Time::DeltaTime() * speed;
    position = GetParabolaNextPosition(position, velocity, gravity, step);
    GetTransform()->SetPosition(position);
    velocity.y += gravity * step;
    time += step;
    FaceNextPoint(step);
}

void MyMissile::FaceNextPoint(float step)
{
    const engine::Vector3 next = GetParabolaNextPosition(position, velocity, gravity, step);
    // A zero step, as with a zero delta time, gives no direction to look along.
    if ((next - position).SqrMagnitude() > 0.0f) GetTransform()->LookAt(next);
}

void MyMissile::OnCollisionEnter(const engine::Collision& collision)
{
    // Destroy does not remove the object at once, so further contacts could otherwise deal the
    // damage again.
    if (burst) return;
    burst = true;
    engine::SceneObject* other = collision.GetSceneObject();
    if (other && other->CompareTag("Player")) {
        engine::Log::Info("击中玩家");
        AiBattleLink::Current().PlayNianYeEffect();
        if (auto* health = HealthManager::FindOn(other))
            health->TakeDamage(HealthManager::EnvironmentUID, damage, GetSceneObject());
    }
    const engine::Vector3 at = collision.contacts.empty() ? GetTransform()->GetPosition() : collision.contacts[0].point;
    if (hitEffect) engine::Instantiate(*hitEffect, at, engine::Quaternion::Identity());
    engine::Destroy(GetSceneObject());
}

}  // namespace game
