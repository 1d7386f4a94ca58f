/*
 * Fires a raycast rifle from the fire button, with a coroutine as its rate limit. Update asks
 * canShot before calling Shoot; Shoot starts ShotEffect, which clears the flag and restores it
 * after the waits. Shoot also casts the ray, places the laser line, and reports the hit and the
 * shot's position by message. The "PlayerDead" message sets deadForGood, so a routine still
 * waiting cannot turn firing back on.
 */
#include "game/devtools/samples/PlayerShooting.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/HealthManager.h"

#include <any>

namespace game::samples {

void PlayerShooting::Awake()
{
    RegisterMessage("PlayerDead", [this](const engine::MessageArg&) {
        canShot = false;
        deadForGood = true;
    });
}

void PlayerShooting::Start()
{
    laserLine = GetComponent<engine::LineRenderer>();
    gunAudio = GetComponent<engine::AudioSource>();
    // Reads the death flag because "PlayerDead" may arrive between Awake and Start.
    canShot = !deadForGood;
    // Worked out once, so a later change of RPM has no effect here. At 600 RPM shots are 0.1 s
    // apart and the half is 0.05 s.
    halfShotDuration = HalfShotDuration();
    if (laserLine) laserLine->SetEnabled(false);
}

void PlayerShooting::Update()
{
    if (!canShot) return;
    const bool pull =
        weaponMode == WeaponMode::SEMI ? engine::Input::GetButtonDown("Fire1") : engine::Input::GetButton("Fire1");
    if (pull) Shoot();
}

void PlayerShooting::Shoot()
{
    if (!shotOrigin || !drawShotOrigin) return;
    StartRoutine(ShotEffect());
    const engine::Vector3 start = drawShotOrigin->GetPosition();
    const engine::Vector3 forward = shotOrigin->GetForward();
    // Brings the physics scene up to date with transforms moved this frame, so the ray meets
    // colliders where they now stand.
    engine::Physics::SyncTransforms();
    const auto hit = engine::Physics::Raycast(shotOrigin->GetPosition(), forward, weaponRange, shotMask);
    // The ray starts at shotOrigin but the line at drawShotOrigin; on a miss the line runs the
    // full weaponRange along the same direction.
    const engine::Vector3 end = hit ? hit->point : drawShotOrigin->GetPosition() + forward * weaponRange;
    if (laserLine) {
        laserLine->SetPositionCount(2);
        laserLine->SetPosition(0, start);
        laserLine->SetPosition(1, end);
    }
    if (hit && hit->collider) {
        engine::Collider* struck = hit->collider.Get();
        const HealthManager::DamageInfo info(hit->point, forward, bulletDamage, struck, nullptr);
        struck->GetSceneObject()->SendMessageUpwards("HitCallback", std::any(info), false);
    }
    if (engine::SceneObject* controller = engine::SceneObject::FindWithTag("GameController"))
        controller->SendMessage("RootAlertNearby", std::any(shotOrigin->GetPosition()), false);
}

engine::Routine PlayerShooting::ShotEffect()
{
    if (gunAudio) gunAudio->Play();
    if (laserLine) laserLine->SetEnabled(true);
    canShot = false;
    co_await engine::WaitForSeconds(halfShotDuration);
    if (laserLine) laserLine->SetEnabled(false);
    co_await engine::WaitForSeconds(halfShotDuration);
    // SEMI waits four halves in all and AUTO two: 0.2 s against 0.1 s at 600 RPM.
    if (weaponMode == WeaponMode::SEMI) {
        co_await engine::WaitForSeconds(halfShotDuration);
        co_await engine::WaitForSeconds(halfShotDuration);
    }
    canShot = !deadForGood;
}

}  // namespace game::samples
