/*
 * Each frame smooths the animator's Speed toward the agent's velocity, then settles who turns the
 * body and by how much. The controller supplies the focus, the target and the tuning; without one
 * nothing is updated. A pending aim set from outside waits here until the body faces its look
 * point, and is then handed to the controller once through SetAiming.
 */
#include "game/enemies/stategraph/EnemyAnimation.h"

#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void EnemyAnimation::Awake()
{
    controller = GetComponent<StateController>();
    anim = GetComponentInChildren<engine::Animator>(true);
    // FindWeapon returns only an object with a muzzle directly below it. Without a weapon
    // gunMuzzle stays empty and ShotOrigin falls back to the eyes.
    if (engine::Transform* weapon = FindWeapon(*GetTransform())) gunMuzzle = weapon->Find("muzzle");
}

engine::Transform* EnemyAnimation::FindWeapon(const engine::Transform& body)
{
    const engine::Transform* hand = body.Find(RightHandPath);
    if (!hand) return nullptr;
    for (int i = 0; i < hand->GetChildCount(); ++i) {
        engine::Transform* child = hand->GetChild(i);
        for (int j = 0; j < child->GetChildCount(); ++j)
            if (child->GetChild(j)->GetSceneObject()->GetName() == "muzzle") return child;
    }
    return nullptr;
}

// Drops a request still waiting for the turn as well as an aim already taken up.
void EnemyAnimation::AbortPendingAim()
{
    pendingAim = false;
    if (StateController* owner = controller.Get()) owner->SetAiming(false);
}

engine::Vector3 EnemyAnimation::ShotOrigin() const
{
    if (const engine::Transform* muzzle = gunMuzzle.Get()) return muzzle->GetPosition();
    const StateController* owner = controller.Get();
    return owner ? owner->EyePosition() : GetTransform()->GetPosition();
}

void EnemyAnimation::Update()
{
    if (!controller) return;
    const float deltaTime = engine::Time::DeltaTime();
    UpdateSpeed(deltaTime);
    UpdateTurn(deltaTime);
}

void EnemyAnimation::UpdateSpeed(float deltaTime)
{
    const engine::NavMeshAgent* agent = controller->nav.Get();
    const float target = agent && agent->IsEnabled() ? agent->GetVelocity().Magnitude() : 0.0f;
    // SmoothDamp keeps its rate of change in speedVelocity from frame to frame, so that field must
    // not be reset or shared.
    speed = engine::Mathf::SmoothDamp(speed, target, speedVelocity, controller->generalStats->speedDampTime,
                                      engine::Mathf::Infinity, deltaTime);
    if (auto* animator = anim.Get()) animator->SetFloat("Speed", speed);
}

bool EnemyAnimation::TurnsItself() const
{
    if (controller->focusSight) return true;
    const engine::NavMeshAgent* agent = controller->nav.Get();
    // This is the agent's set speed, not its current velocity: an agent that has merely stopped
    // with a speed above zero still owns the turning.
    return !agent || agent->speed <= 0.0f;
}

engine::Vector3 EnemyAnimation::LookPoint() const
{
    if (controller->focusSight) return controller->personalTarget;
    const engine::NavMeshAgent* agent = controller->nav.Get();
    return agent ? agent->GetDestination() : controller->personalTarget;
}

void EnemyAnimation::UpdateTurn(float deltaTime)
{
    const bool turnsItself = TurnsItself();
    // Only one of the two may rotate the body; otherwise the agent's rotation along its path would
    // work against the step below.
    if (auto* agent = controller->nav.Get()) agent->updateRotation = !turnsItself;
    engine::Transform* body = GetTransform();
    engine::Vector3 toTarget = LookPoint() - body->GetPosition();
    toTarget.y = 0.0f;
    const GeneralStats& stats = *controller->generalStats;
    // A look point within 1 cm on the ground gives no usable direction, so it counts as already
    // faced.
    const float angle = toTarget.SqrMagnitude() > 1e-4f
                            ? engine::Vector3::SignedAngle(body->GetForward(), toTarget, engine::Vector3::Up())
                            : 0.0f;
    currentAimAngleGap = engine::Mathf::Abs(angle);
    if (!turnsItself || currentAimAngleGap <= stats.angleDeadzone) {
        // Both are cleared so that the next turn starts from rest and not with speed left over
        // from the last one.
        angularSpeed = 0.0f;
        angularVelocity = 0.0f;
    } else {
        // At 90 degrees off with a response time of 0.5 s the wanted speed is 180 degrees a
        // second, and it shrinks as the angle closes. The floor of 0.01 prevents a division by
        // zero.
        const float wanted = angle / engine::Mathf::Max(stats.angleResponseTime, 0.01f);
        angularSpeed = engine::Mathf::SmoothDamp(angularSpeed, wanted, angularVelocity, stats.angularSpeedDampTime,
                                                 engine::Mathf::Infinity, deltaTime);
        // Never past the target, and never away from it while the damping catches up.
        float step = angularSpeed * deltaTime;
        // If the target changes sides, angularSpeed may still be +60 while angle is -20; the body
        // then holds still until the damping has reversed the speed.
        if (step * angle < 0.0f) step = 0.0f;
        if (engine::Mathf::Abs(step) > currentAimAngleGap) step = angle;
        body->SetRotation(engine::Quaternion::AngleAxis(step, engine::Vector3::Up()) * body->GetRotation());
    }
    // The gap was measured before this frame's step, so a body that has just turned onto its
    // target takes up the aim on a later update.
    if (pendingAim && turnsItself && currentAimAngleGap <= stats.angleDeadzone) {
        pendingAim = false;
        controller->SetAiming(true);
    }
}

}  // namespace game::stategraph
