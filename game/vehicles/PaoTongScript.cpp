/*
 * Runs a limited number of firing cycles as a routine. Each cycle looks up the boat, shoots if
 * that boat has a target, and starts a recoil either way. Shells and muzzle effects are timed
 * copies of template objects, so the templates must outlive the firing. The recoil is a routine of
 * its own and does not lengthen the gap between cycles.
 */
#include "game/vehicles/PaoTongScript.h"

#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/vehicles/ShipController.h"

namespace game::vehicles {

namespace {
constexpr float RecoilOutSpeed = 2.0f;   // units per second
constexpr float RecoilBackSpeed = 1.0f;  // units per second
constexpr float ShellForce = 100.0f;
}  // namespace

void PaoTongScript::Start()
{
    // Has to be taken before the first recoil moves the barrel, since each recoil returns here.
    startPos = GetTransform()->GetLocalPosition();
    if (Bullet) Bullet->SetActive(false);
    StartRoutine(Fire());
}

// Expects the barrel under a turret and the turret under the boat. A missing level gives null, and
// the cycle then passes without a shot.
ShipController* PaoTongScript::GetShip() const
{
    engine::Transform* turret = GetTransform()->GetParent();
    engine::Transform* boat = turret ? turret->GetParent() : nullptr;
    return boat ? boat->GetSceneObject()->GetComponent<ShipController>() : nullptr;
}

engine::Routine PaoTongScript::Fire()
{
    // Cycles without a target count as well, so shotsFired can end below BulletNum.
    for (int cycle = 0; cycle < BulletNum; ++cycle) {
        ShipController* ship = GetShip();
        if (ship && ship->NowEnemy) Shoot(*ship);
        StartRoutine(Recoil());
        co_await engine::WaitForSeconds(engine::Random::Range(ShootTime, MaxTime));
    }
}

void PaoTongScript::Shoot(ShipController& ship)
{
    if (!Bullet || !StartPoint) return;
    const engine::Transform& muzzle = *StartPoint->GetTransform();
    engine::SceneObject* shell = engine::Instantiate(Bullet.Get(), muzzle.GetPosition(), muzzle.GetRotation());
    if (!shell) return;
    shell->SetActive(true);
    // Removes shells that hit nothing; a boat that is hit destroys the shell sooner.
    engine::Destroy(shell, ShellLife);
    // ShipController splits this name at the first dash to tell its own shells from those of other
    // boats, so the prefix must match the one it tests.
    shell->SetName("Bullet-" + ship.GetSceneObject()->GetName());
    rd = shell->GetComponent<engine::Rigidbody>();
    // The barrel points away from its target, like the turret.
    if (rd) rd->AddForce(-muzzle.GetForward() * ShellForce * engine::Time::FixedDeltaTime() * ShootSpeed);
    ++shotsFired;
    ShowFireEffect(ship);
}

// Relies on Shoot having checked StartPoint, and on GetShip having found the boat through this
// barrel's parent. The effect goes under the boat's parent, so it stays behind as the boat sails
// on.
void PaoTongScript::ShowFireEffect(ShipController& ship)
{
    if (!FireEffect) return;
    const engine::Transform& muzzle = *StartPoint->GetTransform();
    engine::SceneObject* effect = engine::Instantiate(FireEffect.Get(), ship.GetTransform()->GetParent());
    if (!effect) return;
    const engine::Vector3 turret = GetTransform()->GetParent()->GetEulerAngles();
    effect->GetTransform()->SetPositionAndRotation(muzzle.GetPosition(),
                                                   engine::Quaternion::Euler(turret.x, turret.y - 90.0f, turret.z));
    effect->SetActive(true);
    if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) particles->Play();
    engine::Destroy(effect, EffectTime);
}

// Going out takes half as long as coming back: 0.4 units need 0.2 s out and 0.4 s back, and the
// gap between cycles should be longer than that total. Both loops end on exact equality, so they
// depend on MoveTowards landing precisely on its target.
engine::Routine PaoTongScript::Recoil()
{
    if (!TargetPos) co_return;
    const engine::Vector3 out = TargetPos->GetTransform()->GetLocalPosition();
    engine::Transform& barrel = *GetTransform();
    while (barrel.GetLocalPosition() != out) {
        barrel.SetLocalPosition(
            engine::Vector3::MoveTowards(barrel.GetLocalPosition(), out, RecoilOutSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
    while (barrel.GetLocalPosition() != startPos) {
        barrel.SetLocalPosition(engine::Vector3::MoveTowards(barrel.GetLocalPosition(), startPos,
                                                             RecoilBackSpeed * engine::Time::DeltaTime()));
        co_await engine::NextFrame();
    }
}

}  // namespace game::vehicles
