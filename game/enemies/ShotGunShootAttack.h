#pragma once
#include "game/enemies/PistolShootAttack.h"

namespace game {

// The shotgun bot's gun: five pellets a shot towards one aim point, each turned by a small random offset.
class ShotGunShootAttack : public PistolShootAttack
{
public:
    static constexpr int Pellets = 5;

    float bulletSpawnPointMinRotation = -0.1f;
    float bulletSpawnPointMaxRotation = 0.1f;

protected:
    int RaysPerShot() const override { return Pellets; }
    engine::Vector3 PelletDirection(engine::Vector3 direction) const override;
    float RayDamage() const override { return damage; }
    float KnifeDamage() const override { return repeatAttackDelay > 0.0f ? damage / repeatAttackDelay : damage; }
    void ShowMuzzleFlash() override;
    void OnSpread(float spread, const engine::Transform& target) override;
};

}  // namespace game
