/*
 * Runs a soldier's shooting on timers kept in its EnemyVariables, while the action itself holds
 * only tuning. Enabling resets the timers and starts a burst; Act then advances them and goes
 * through readiness, burst, aim and rate checks before it calls Shoot. Shoot spends a bullet,
 * shows the flash, and follows one ray to either a HealthManager or a mark on the surface.
 */
#include "game/enemies/stategraph/AttackAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/EnemyInfo.h"
#include "game/enemies/stategraph/StateController.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/SceneNodePool.h"

namespace game::stategraph {
namespace {

void ShowEffect(const std::shared_ptr<engine::Template>& effect, engine::Vector3 at, engine::Quaternion facing,
                float seconds)
{
    if (!effect) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    pool->CloseSceneNodeDelay(pool->CreateObject(effect.get(), at, facing), seconds);
}

engine::Vector3 Spread(engine::Vector3 direction, float degrees)
{
    if (degrees <= 0.0f) return direction;
    const engine::Quaternion off = engine::Quaternion::Euler(
        {engine::Random::Range(-degrees, degrees), engine::Random::Range(-degrees, degrees), 0.0f});
    // Read from the right: forward is tilted by the random pitch and yaw first, then turned onto
    // the aim line, so the error is relative to the aim and not to the world axes.
    return engine::Quaternion::LookRotation(direction) * off * engine::Vector3::Forward();
}

int ShooterUID(const StateController& soldier)
{
    return soldier.playerInfo ? soldier.playerInfo->UID : HealthManager::NoSideUID;
}

float BulletDamage(const StateController& soldier)
{
    const EnemyInfo* info = soldier.info.Get();
    // The body's own damage wins when above 0, else the class's. A base of 10 with DmgRadio 1.5
    // gives 15.
    const float base = info && info->bulletDamage > 0.0f ? info->bulletDamage : soldier.classStats->bulletDamage;
    return base * soldier.classStats->DmgRadio;
}

}  // namespace

void AttackAction::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("startShootDelay", startShootDelay);
    fields.Add("aimAngleGap", aimAngleGap);
}

void AttackAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetBool("Crouch", false);
    soldier.variables.coverTime = 0.0f;
    soldier.variables.startShootTimer = 0.0f;
    StartBurst(soldier);
}

void AttackAction::StartBurst(StateController& soldier)
{
    soldier.variables.currentShots = 0.0f;
    // The + 1 lets a burst reach maximumBurst itself: with 4, it is one to four shots.
    soldier.variables.shotsInRound = float(engine::Random::Range(1, soldier.maximumBurst + 1));
    soldier.variables.shotTimer = 0.0f;
}

void AttackAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    EnemyVariables& variables = soldier.variables;
    const float deltaTime = engine::Time::DeltaTime();
    variables.coverTime += deltaTime;
    // Losing the aim or the clear shot restarts only the start delay; the burst keeps its count
    // and goes on from there.
    if (!ReadyToShoot(soldier)) {
        variables.startShootTimer = 0.0f;
        return;
    }
    variables.startShootTimer += deltaTime;
    variables.shotTimer += deltaTime;
    // After the last shot shotTimer measures the pause, and StartBurst zeroes it again. At 2 shots
    // a second the next burst's first shot therefore comes at least 0.6 + 0.5 = 1.1 seconds after
    // the last one.
    if (variables.currentShots >= variables.shotsInRound) {
        if (variables.shotTimer >= BurstPause) StartBurst(soldier);
        return;
    }
    const EnemyAnimation* body = soldier.enemyAnimation.Get();
    // A soldier without an EnemyAnimation skips the angle check and waits only for the delay.
    if (variables.startShootTimer < startShootDelay || (body && body->currentAimAngleGap > aimAngleGap)) return;
    // A rate of 4 means 0.25 seconds between shots. The floor of 0.01 prevents a division by zero
    // and limits the wait to 100 seconds.
    if (variables.shotTimer < 1.0f / std::max(soldier.classStats->shotRateFactor, 0.01f)) return;
    Shoot(soldier);
    variables.currentShots += 1.0f;
    variables.shotTimer = 0.0f;
}

bool AttackAction::ReadyToShoot(StateController& soldier) const
{
    return soldier.aimTarget && soldier.Aiming() && soldier.haveClearShot && !soldier.reloading && soldier.bullets > 0;
}

void AttackAction::Shoot(StateController& soldier)
{
    // The count is not checked here: Act comes this far only with bullets above 0, and any other
    // caller must see to that too.
    soldier.bullets -= 1;
    const ClassStats& stats = *soldier.classStats;
    const EnemyAnimation* body = soldier.enemyAnimation.Get();
    const engine::Vector3 origin = body ? body->ShotOrigin() : soldier.EyePosition();
    const engine::Vector3 aimPoint = soldier.AimPoint();
    const engine::Vector3 direction = Spread((aimPoint - origin).Normalized(), stats.shotErrorRate);
    ShowEffect(stats.muzzleFlash, origin, engine::Quaternion::LookRotation(direction), 0.1f);
    if (stats.shotSound) AudioManager::Instance()->PlaySound(stats.shotSound, origin, 1.0f);
    const auto hit = engine::Physics::Raycast(origin, direction, ShotRange, soldier.generalStats->shotMask);
    // A ray that meets nothing within ShotRange ends here, with flash and sound but no tracer.
    if (!hit || !hit->collider) return;
    ShowEffect(stats.shot, origin, engine::Quaternion::LookRotation(direction), 0.1f);
    engine::SceneObject* struck = hit->collider->GetSceneObject();
    HealthManager* health = HealthManager::FindOn(struck);
    // Comparing roots keeps a soldier from hurting itself: a ray that meets its own body falls
    // through to the surface effects.
    if (health && health->GetTransform()->GetRoot() != soldier.GetTransform()->GetRoot()) {
        health->TakeDamage(ShooterUID(soldier), hit->point, direction, BulletDamage(soldier), hit->collider.Get(),
                           soldier.GetSceneObject(), HealthManager::DefaultHeadShotRatio);
        return;
    }
    const engine::Quaternion onSurface = engine::Quaternion::FromToRotation(engine::Vector3::Up(), hit->normal);
    // The small lift along the normal keeps the mark from lying in the same plane as the surface.
    ShowEffect(stats.bulletHole, hit->point + hit->normal * 0.01f, onSurface, 3.0f);
    ShowEffect(stats.sparks, hit->point, engine::Quaternion::Identity(), 0.5f);
}

}  // namespace game::stategraph
