/*
 * Drives a fight as a loop: an update fires if it can, then either carries on the move under way
 * or lets Decide pick one, and turns the body to the target. `_isMove` tells these two phases
 * apart, and `_targetPos` is the goal while it is set. `_direct` flips on arrival and at the end,
 * so successive moves change side or direction. The aim handed to the body in OnStart is taken
 * back in OnEnd.
 */
#include "game/enemies/tasks/MyEnemyAttack.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr SideStepStyle Strafe{2.0f, 3.0f, 5.0f, 0.0f, 2.0f, true, true};
}  // namespace

void MyEnemyAttack::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("targetLookAt", targetLookAt);
    fields.Add("agent", agent);
    fields.Add("isAttack", isAttack);
    fields.Add("_chechMoveTime", _chechMoveTime);
    fields.Add("_FightTimer", _FightTimer);
    fields.Add("navSpeed", navSpeed);
}

void MyEnemyAttack::OnAwake() { TakeAgent(); }

void MyEnemyAttack::OnStart()
{
    CacheTarget();
    if (!TakeAgent()) return;
    SetSpeed(2.5f);
    AimAtLookTarget();
    // An interrupted run can leave `_isMove` set. With the goal on the body itself, the first
    // update can close that move as arrived instead of walking to an old point.
    _targetPos = BodyPosition();
    isAttack.SetValue(true);
}

// Needs a valid `monsterAgent`, which both callers check first. An empty look-at target clears the
// body's aim.
void MyEnemyAttack::AimAtLookTarget()
{
    engine::SceneObject* lookAt = targetLookAt.Get();
    monsterAgent->targetTransform = lookAt ? lookAt->GetTransform() : nullptr;
}

TaskStatus MyEnemyAttack::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    if (!body) return TaskStatus::Failure;
    // The target is checked before the shot: a shot at a vanished target has nothing to aim at.
    engine::Transform* target = CacheTarget();
    if (!target) return TaskStatus::Failure;
    // The shared look-at object can change or vanish in mid-fight, so the aim is compared on each
    // update and not only set at the start.
    if (body->TargetTransform() != (targetLookAt.Get() ? targetLookAt.Get()->GetTransform() : nullptr))
        AimAtLookTarget();
    if (body->TargetTransform()) body->TryAttack();
    if (_isMove) {
        if (Near(_targetPos)) {
            SetWalkStop(true);
            StopHere();
            _isMove = false;
            _timer = 0.0f;
            _direct = -_direct;
        } else {
            body->UpdatePosition(_targetPos);
        }
    } else {
        Decide();
    }
    // Nothing here resets this timer, so it adds up over successive runs of the task.
    _FightTimer.SetValue(_FightTimer.Value() + engine::Time::DeltaTime());
    body->UpdateRotation(target->GetPosition());
    return TaskStatus::Running;
}

void MyEnemyAttack::Decide()
{
    _timer += engine::Time::DeltaTime();
    if (_timer < _chechMoveTime.Value()) return;
    // Restarted before the draws, so a decision to stand lasts a whole interval too.
    _timer = 0.0f;
    // Together the two draws give about 20% standing, 40% strafing and 40% advance or retreat.
    if (engine::Random::Value() > 0.8f) return;
    SetSpeed(navSpeed.Value());
    if (engine::Random::Value() <= 0.5f) {
        _isMove = true;
        _targetPos = MoveLRCtrl(Strafe, _direct);
    } else {
        MoveFBCtrl();
    }
}

void MyEnemyAttack::MoveFBCtrl()
{
    _isMove = true;
    engine::Animator* animator = BodyAnimator();
    if (animator) animator->SetBool("LRWalkStop", false);
    const engine::SceneObject* lookAt = targetLookAt.Get();
    // Without a look-at target the range of 1 leaves an advance no room, since 1 - 1 = 0.
    const float range =
        lookAt ? engine::Vector3::Distance(lookAt->GetTransform()->GetPosition(), BodyPosition()) : 1.0f;
    // An advance stops at least 1 m short: from 6 m away it draws 0 to 5 m, and from 0.5 m the
    // clamp gives 0. A retreat ignores the range.
    const float distance =
        _direct < 0 ? engine::Random::Range(3.0f, 5.0f) : engine::Random::Range(0.0f, std::max(0.0f, range - 1.0f));
    // Where the mesh stops the way there, else the drawn point: the bot moves in the open as well.
    _targetPos = ClipToNavMesh(GetTransform()->GetForward() * float(_direct), distance);
    if (animator) {
        animator->SetFloat("WalkSpeed", _direct < 0 ? -1.0f : 1.0f);
        animator->Play("Walk", 1);
    }
    monsterAgent->UpdatePosition(_targetPos);
    // The agent must not turn the body along its path, as a retreat walks backwards while OnUpdate
    // keeps it facing the target.
    SetAngularSpeed(0.0f);
}

void MyEnemyAttack::OnEnd()
{
    // A retreat leaves this at -1, which would carry over into the next task's walk.
    if (engine::Animator* animator = BodyAnimator()) animator->SetFloat("WalkSpeed", 1.0f);
    SetWalkStop(true);
    StopHere();
    _direct = -_direct;
    isAttack.SetValue(false);
    if (MonsterAgent* body = monsterAgent.Get()) body->targetTransform = nullptr;
}

}  // namespace game
