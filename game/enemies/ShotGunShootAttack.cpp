/*
 * Turns the inherited single shot into a spread by bending each ray separately, and replaces the
 * pooled flash with a freshly instantiated one. The order of a shot stays that of
 * PistolShootAttack.
 */
#include "game/enemies/ShotGunShootAttack.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

engine::Vector3 ShotGunShootAttack::PelletDirection(engine::Vector3 direction) const
{
    // The offsets are added along world x and y. For a direction of (0, 0, 1), an x offset of 0.1
    // turns the pellet by about 5.7 degrees.
    const engine::Vector3 offset{engine::Random::Range(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation),
                                 engine::Random::Range(bulletSpawnPointMinRotation, bulletSpawnPointMaxRotation), 0.0f};
    return (direction + offset).Normalized();
}

void ShotGunShootAttack::ShowMuzzleFlash()
{
    if (!MissileObj || !MissileSpawnPoint) return;
    engine::Instantiate(*MissileObj, MissileSpawnPoint->GetPosition(), MissileSpawnPoint->GetRotation());
}

void ShotGunShootAttack::OnSpread(float spread, const engine::Transform& target)
{
    if (target.GetSceneObject()->CompareTag("Player"))
        engine::Log::Info("当前命重率：" + engine::format::General(spread));
}

}  // namespace game
