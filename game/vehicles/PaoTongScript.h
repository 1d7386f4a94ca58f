#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class Rigidbody;
class SceneObject;
class Transform;
}  // namespace engine

namespace game::vehicles {

class ShipController;

// A turret's barrel: for BulletNum firing cycles, ShootTime to MaxTime seconds apart, it fires a shell named after
// its boat at the boat's current target, with a muzzle effect and a recoil along to TargetPos and back.
class PaoTongScript final : public engine::Behaviour
{
public:
    static constexpr float ShellLife = 5.0f;  // seconds

    engine::Ref<engine::SceneObject> StartPoint;  // the muzzle
    engine::Ref<engine::SceneObject> Bullet;      // the shell, a hidden scene object that is copied
    engine::Ref<engine::SceneObject> TargetPos;   // where the recoil pushes the barrel to
    engine::Ref<engine::SceneObject> FireEffect;
    float EffectTime = 0.0f;
    float ShootTime = 0.0f;  // shortest gap between cycles
    float MaxTime = 0.0f;    // longest gap
    int BulletNum = 0;       // firing cycles over the boat's life
    float ShootSpeed = 0.0f;
    engine::Vector3 startPos;  // the barrel's local rest position
    engine::Ref<engine::Rigidbody> rd;

    int GetShotsFired() const { return shotsFired; }

protected:
    void Start() override;

private:
    engine::Routine Fire();
    void Shoot(ShipController& ship);
    void ShowFireEffect(ShipController& ship);
    engine::Routine Recoil();
    ShipController* GetShip() const;

    int shotsFired = 0;
};

}  // namespace game::vehicles
