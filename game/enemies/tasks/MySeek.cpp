/*
 * Keeps a body walking at a moving target by handing it the target's position at start, on arrival
 * and when a timed check finds it facing elsewhere. The target is resolved again on each update,
 * so losing it or the body ends the task with Failure. Between those moments the body keeps to the
 * last position it was given.
 */
#include "game/enemies/tasks/MySeek.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr float CheckSeconds = 0.6f;
constexpr float DriftDegrees = 15.0f;
}  // namespace

void MySeek::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
    fields.Add("IsJumping", IsJumping);
}

void MySeek::OnStart()
{
    CacheTarget();
    if (!TakeAgent()) return;
    SetSpeed(navSpeed.Value());
    _timer = 0.0f;
    UpdateTargetPos();
}

void MySeek::UpdateTargetPos()
{
    MonsterAgent* body = monsterAgent.Get();
    engine::Transform* target = Target();
    if (!body || !target) return;
    _targetPos = target->GetPosition();
    body->UpdatePosition(_targetPos);
    body->UpdateRotation(_targetPos);
}

TaskStatus MySeek::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    engine::Transform* target = CacheTarget();
    if (!body || !target) return TaskStatus::Failure;
    if (body->HasArrived()) UpdateTargetPos();
    _timer += engine::Time::DeltaTime();
    if (_timer < CheckSeconds) return TaskStatus::Running;
    _timer = 0.0f;
    engine::Vector3 toTarget = target->GetPosition() - BodyPosition();
    // Height is dropped so that a target above or below doesn't count as drift.
    toTarget.y = 0.0f;
    if (engine::Vector3::Angle(GetTransform()->GetForward(), toTarget) > DriftDegrees) UpdateTargetPos();
    // The reference point moves only after a full metre, so slow progress adds up: with 0.6 m per
    // check in a straight line, the first check raises the flag and the second, at 1.2 m, moves
    // the point.
    if ((BodyPosition() - _monsterLastPos).SqrMagnitude() < 1.0f)
        IsJumping.SetValue(true);
    else
        _monsterLastPos = BodyPosition();
    return TaskStatus::Running;
}

void MySeek::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
