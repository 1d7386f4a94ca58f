/*
 * Runs a throwable from the moment it is taken in hand. OnEnable starts one chain of routines: the
 * raise, the wait for the "Movement" state, the strength from the arms' pitch, the throw
 * animation, the spawn and the return to the previous weapon. OnDisable stops that chain wherever
 * it stands. The trajectory preview stands apart from it and uses the power and direction
 * currently stored.
 */
#include "game/combat/ItemScript.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/combat/CameraControl.h"
#include "game/combat/GrenadeScript.h"
#include "game/combat/HealthManager.h"
#include "game/combat/SkillManager.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/core/AnimatorUtil.h"

#include <optional>

namespace game {

float ItemScript::ThrowPower(float armsPitch)
{
    const float p = AnimatorUtil::ClampAngle(armsPitch - 50.0f);
    // The further the clamped angle is from 0, to either side, the stronger the throw: 0 gives the
    // weakest, 2, while -50 and 50 both give 2 + 23 * 0.5 = 13.5.
    return engine::Mathf::Lerp(WeakestPower, StrongestPower, std::fabs(p) / 100.0f);
}

engine::Vector3 ItemScript::ComputePositionAtTimeAhead(engine::Vector3 currentPosition, engine::Vector3 velocity,
                                                       float gravity_negative, float timeAhead)
{
    // Gravity is added, not subtracted, so a downward pull must come in negative: -10 over 1
    // second lowers the point by 5.
    return currentPosition + velocity * timeAhead +
           engine::Vector3(0.0f, gravity_negative, 0.0f) * (0.5f * timeAhead * timeAhead);
}

void ItemScript::ShowGrenadeTrajectory(bool enable, engine::Vector3 startPoint, engine::LineRenderer* lineRenderer,
                                       engine::Transform* /*characterTransform*/) const
{
    if (!lineRenderer) return;
    lineRenderer->SetEnabled(enable);
    if (!enable) return;
    const engine::Camera* view = engine::Camera::GetMain();
    const engine::Quaternion look = view ? view->GetTransform()->GetRotation() : engine::Quaternion::Identity();
    // The direction is turned by the main camera's rotation, so the path follows the view; without
    // a camera it is taken along the world axes.
    const engine::Vector3 velocity = look * direction * power;
    const float gravity = engine::Physics::GetGravity().y;
    lineRenderer->SetPositionCount(TrajectoryPoints);
    // Once a point touches something, the remaining ones are all placed on it. The line keeps its
    // 50 points yet ends visibly at the landing. With no touch it ends at 49 * 0.05 = 2.45 seconds
    // of flight.
    std::optional<engine::Vector3> landed;
    for (int i = 0; i < TrajectoryPoints; ++i) {
        if (!landed) {
            const engine::Vector3 point =
                ComputePositionAtTimeAhead(startPoint, velocity, gravity, float(i) * TrajectoryStep);
            if (engine::Physics::CheckSphere(point, TrajectoryRadius, layer)) landed = point;
            lineRenderer->SetPosition(i, point);
            continue;
        }
        lineRenderer->SetPosition(i, *landed);
    }
}

void ItemScript::Awake() { animator = GetSceneObject()->GetComponent<engine::Animator>(); }

void ItemScript::Start() { FindArms(); }

void ItemScript::FindArms()
{
    // The search climbs from this object to the nearest CameraControl that has arms. A failed
    // search leaves the field empty, so the later call before the throw tries again.
    if (_arms) return;
    for (engine::Transform* at = GetTransform(); at; at = at->GetParent()) {
        if (auto* look = at->GetSceneObject()->GetComponent<CameraControl>(); look && look->arms) {
            _arms = look->arms->GetTransform();
            return;
        }
    }
}

void ItemScript::TakeDown()
{
    if (animator) animator->Play("TakeDown", 0, 0.0f);
}

void ItemScript::OnEnable()
{
    // A throw cut short by OnDisable leaves these flags set, so each take-up starts by clearing
    // them.
    isThrow = isAim = false;
    StartRoutine(Equip());
}

void ItemScript::OnDisable() { StopAllRoutines(); }

engine::Routine ItemScript::Equip()
{
    isEquiping = true;
    if (animator) animator->Play("TakeUp", 0, 0.0f);
    co_await engine::WaitForSeconds(AnimatorUtil::GetClipLength(animator.Get(), "TakeUp"));
    isEquiping = false;
    co_await GrenadeSpawnDelay();
}

engine::Routine ItemScript::GrenadeSpawnDelay()
{
    isAim = isThrow = true;
    // Without an animator there is no state to wait for, and the throw goes on at once.
    if (animator)
        co_await engine::WaitUntil([this] { return animator->GetCurrentAnimatorStateInfo(0).IsName("Movement"); });
    FindArms();
    // Read only now, after the raise, so the strength follows where the player looks at the throw
    // and not at the take-up. Missing arms count as a pitch of 0.
    power = ThrowPower(_arms ? _arms->GetLocalEulerAngles().x : 0.0f);
    engine::Log::Info(GrenadePath(grenadeType));
    if (animator) animator->Play("Throw", 0, 0.0f);
    co_await engine::WaitForSeconds(0.2f);
    // Spawned 0.2 seconds into the throw animation. The result may be none, and the cooldown and
    // the weapon change below still follow.
    engine::Ref<engine::CapsuleCollider> thrown = SpawnGrenade();
    isThrow = isAim = false;
    co_await engine::WaitForSeconds(0.1f);
    if (thrown) thrown->isTrigger = false;  // clear of the hand: it bounces off the world now
    if (SkillManager* bar = SkillManager::Instance()) bar->ResetCd();
    if (WeaponManager* holder = WeaponManager::Instance()) holder->ChangeWeapon(holder->lastSelectWeapon.Get());
}

engine::CapsuleCollider* ItemScript::SpawnGrenade()
{
    engine::Transform* at = GrenadeSpawn ? GrenadeSpawn.Get() : GetTransform();
    engine::SceneObject* made = engine::Instantiate(GrenadePath(grenadeType));
    if (!made) {
        engine::Log::Error("no grenade template " + GrenadePath(grenadeType));
        return nullptr;
    }
    made->GetTransform()->SetPositionAndRotation(at->GetPosition(), at->GetRotation());
    auto* grenade = made->GetComponent<GrenadeScript>();
    if (!grenade) return nullptr;
    // Direction and strength are handed over separately, with the direction still in camera space.
    grenade->direction = direction;
    grenade->dirPower = power;
    grenade->id = HealthManager::PlayerUID;
    grenade->_targetLayers = _targetLayers;
    grenade->_isEnemy = false;
    return made->GetComponent<engine::CapsuleCollider>();
}

}  // namespace game
