/*
 * Turns what a tree task wants into orders for the body, its navigation agent and its animator,
 * all reached through the controller that TakeAgent caches. A task calls TakeAgent first, as
 * MyAttack and MyChangePoint do in OnStart; until that succeeds the move orders do nothing.
 * Destinations go through the controller's UpdatePosition, while speeds and flags are written
 * directly to the agent or animator.
 */
#include "game/enemies/tasks/EnemyTask.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/AnimatorUtil.h"

namespace game {

MonsterAgent* EnemyTask::TakeAgent()
{
    // Overwritten on each call, so a variable rebound to something else also drops the controller
    // cached earlier.
    monsterAgent = dynamic_cast<MonsterAgent*>(agent.Get());
    if (!monsterAgent && !reportedAgent) {
        reportedAgent = true;
        engine::Log::Error(GetTypeName() + " of '" + GetBehavior().treePath +
                           "': 'agent' holds no body controller; the task cannot run.");
    }
    return monsterAgent.Get();
}

engine::Animator* EnemyTask::BodyAnimator() const
{
    const MonsterAgent* body = monsterAgent.Get();
    return body ? body->_animator.Get() : nullptr;
}

// Null when no controller is cached and also when the controller has no agent, so callers need
// just one test.
engine::NavMeshAgent* EnemyTask::Nav() const
{
    const MonsterAgent* body = monsterAgent.Get();
    return body ? body->Agent() : nullptr;
}

engine::Vector3 EnemyTask::BodyPosition() const { return GetTransform()->GetPosition(); }

void EnemyTask::Walk(float speed)
{
    MonsterAgent* body = monsterAgent.Get();
    if (!body) return;
    // The obstacle goes off first, so the agent is not switched on while the body still blocks its
    // own spot.
    if (body->Obstacle()) body->Obstacle()->SetEnabled(false);
    // A frozen body's agent is not enabled, but the speeds below are still written to it.
    if (!body->isFreeze && body->Agent()) body->Agent()->SetEnabled(true);
    SetAngularSpeed(120.0f);
    SetSpeed(speed);
}

void EnemyTask::StopHere()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->UpdatePosition(BodyPosition());
}

void EnemyTask::SetAngularSpeed(float degrees)
{
    if (auto* nav = Nav()) nav->angularSpeed = degrees;
}

void EnemyTask::SetSpeed(float speed)
{
    if (auto* nav = Nav()) nav->speed = speed;
}

void EnemyTask::SetWalkStop(bool stop, float animatorSpeed)
{
    engine::Animator* animator = BodyAnimator();
    if (!animator) return;
    animator->SetBool("LRWalkStop", stop);
    animator->speed = animatorSpeed;
}

void EnemyTask::WarpToBody()
{
    if (auto* nav = Nav()) nav->Warp(BodyPosition());
}

bool EnemyTask::InJump() const
{
    const engine::Animator* animator = BodyAnimator();
    return animator && animator->GetCurrentAnimatorStateInfo(0).IsName("Jump");
}

// Compares squares to spare a root: 0.5 m gives 0.25 and passes, 0.7 m gives 0.49 and fails.
bool EnemyTask::Near(engine::Vector3 point) const { return (BodyPosition() - point).SqrMagnitude() < 0.36f; }

float EnemyTask::GetLengthByName(std::string_view name) const
{
    const float length = AnimatorUtil::GetClipLength(BodyAnimator(), name);
    engine::Log::Info(std::string(name) + " clip length " + std::to_string(length));
    return length;
}

engine::Vector3 EnemyTask::MoveLRCtrl(const SideStepStyle& style, int direct)
{
    engine::Animator* animator = BodyAnimator();
    if (animator) {
        animator->speed = style.animatorSpeed;
        animator->SetBool("LRWalkStop", false);
    }
    const engine::Transform* self = GetTransform();
    const float distance = engine::Random::Range(style.minDistance, style.maxDistance);
    float forward = engine::Random::Range(style.forwardMin, style.forwardMax);
    // The integer range leaves out its upper bound. A 0 makes the step purely sideways; -1 turns a
    // 1.5 m offset into 1.5 m backwards.
    if (style.forwardRandomSign) forward *= float(engine::Random::Range(-1, 2));
    const engine::Vector3 body = self->GetPosition();
    // With direct -1, distance 2 and forward 1 the point lies two metres left and one ahead.
    engine::Vector3 point = body + self->GetRight() * (float(direct) * distance) + self->GetForward() * forward;
    const engine::Vector3 back = (body - point).Normalized() * 0.5f;
    const engine::Vector3 from = style.rayFromBehind ? body + back : body;
    // The ray starts half a metre further back, so the limit grows by as much: a distance of 2
    // gives 2.5.
    const float limit = style.rayFromBehind ? distance + 0.5f : distance;
    const engine::NavHit hit = engine::NavMesh::Raycast(from, point);
    if (hit.hit && hit.distance < limit) point = hit.position;
    // Plays on layer 1, apart from layer 0, which InJump reads.
    if (animator) animator->Play(direct < 0 ? "WalkLeft" : "WalkRight", 1);
    if (MonsterAgent* controller = monsterAgent.Get()) controller->UpdatePosition(point);
    // Without turning speed the agent cannot swing the body towards its path, which keeps the
    // facing; Walk sets 120 again.
    SetAngularSpeed(0.0f);
    return point;
}

// `direction` must have unit length, since the hit is compared with `distance` in metres.
engine::Vector3 EnemyTask::ClipToNavMesh(engine::Vector3 direction, float distance) const
{
    const engine::Vector3 body = BodyPosition();
    const engine::Vector3 point = body + direction * distance;
    const engine::NavHit hit = engine::NavMesh::Raycast(body, point);
    return hit.hit && hit.distance < distance ? hit.position : point;
}

}  // namespace game
