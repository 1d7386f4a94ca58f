#include "game/enemies/tasks/EnemyTask.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/AnimatorUtil.h"

namespace game {

MonsterAgent* EnemyTask::TakeAgent()
{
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
    if (body->Obstacle()) body->Obstacle()->SetEnabled(false);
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

bool EnemyTask::Near(engine::Vector3 point) const { return (BodyPosition() - point).SqrMagnitude() < 0.36f; }

float EnemyTask::GetLengthByName(std::string_view name) const
{
    const float length = AnimatorUtil::GetClipLength(BodyAnimator(), name);
    engine::Log::Info(std::string(name) + " clip length " + std::to_string(length));
    return length;
}

}  // namespace game
