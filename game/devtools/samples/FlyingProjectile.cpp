/*
 * Flies a grenade by stepping its velocity by hand until a small sphere probe meets something, and
 * blows up a projectile of either kind when its timer ends. touchGround hands the motion over from
 * FixedUpdate to the rigidbody, and exploded lets Explosion act once, whether the timer or another
 * caller gets there first.
 */
#include "game/devtools/samples/FlyingProjectile.h"

#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace game::samples {

void FlyingProjectile::Start()
{
    if (isGrenade) body = GetComponent<engine::Rigidbody>();
    timerRoutine = StartRoutine(GrenadeTimer());
}

void FlyingProjectile::Update() { timeout += engine::Time::DeltaTime(); }

bool FlyingProjectile::TouchesGround() const
{
    const int grass = engine::LayerMask::NameToLayer("Grass");
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(GetTransform()->GetPosition(), GroundProbeRadius)) {
        // The probe is centred on the projectile, so its own collider would otherwise count as
        // ground.
        if (collider->GetSceneObject() == GetSceneObject()) continue;
        // A negative index means there is no "Grass" layer; then every other collider stops the
        // flight.
        if (grass < 0 || collider->GetSceneObject()->GetLayer() != grass) return true;
    }
    return false;
}

void FlyingProjectile::FixedUpdate()
{
    if (!isGrenade || touchGround) return;
    if (TouchesGround()) {
        touchGround = true;
        // A sticking grenade stops too, since touchGround ends the scripted flight, but its body
        // is not released to fall.
        if (!stickOnObject && body) {
            body->useGravity = true;
            body->isKinematic = false;
        }
        return;
    }
    const float step = engine::Time::FixedDeltaTime();
    // The position moves before gravity is added: from velocity (1, 0, 0) with gravity -9.81 and a
    // 0.02 s step, the first step is level and y then becomes about -0.196.
    GetTransform()->SetPosition(GetTransform()->GetPosition() + m_CurrentVelocity * step);
    m_CurrentVelocity.y += engine::Physics::GetGravity().y * step;
}

engine::Routine FlyingProjectile::GrenadeTimer()
{
    co_await engine::WaitForSeconds(GrenadeExplosionTime);
    Explosion();
}

void FlyingProjectile::Explosion()
{
    if (exploded) return;
    exploded = true;
    if (explosion) {
        engine::Instantiate(*explosion, GetTransform()->GetPosition(), GetTransform()->GetRotation());
        StopRoutine(timerRoutine);
        if (isRocket && !isRaycast && !isEnemy && OriginalCameraPosition) engine::Destroy(OriginalCameraPosition.Get());
    } else if (!FlashExplosion) {
        engine::Log::Error("(Weapon Controller) <color=yellow>Missing component</color>: [Explosion].");
    }
    engine::Destroy(GetSceneObject());
}

}  // namespace game::samples
