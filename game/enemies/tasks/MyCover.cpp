/*
 * Runs one dodge per start. OnStart draws whether to dodge and how, the chosen move sets
 * `_targetPos`, and OnUpdate steers there while turning the body to the target. The shared
 * `_isEnd` tells OnUpdate and OnConditionalAbort whether a dodge is still open. `_direct` holds
 * the side and flips on arrival or interruption, so the next dodge goes the other way.
 */
#include "game/enemies/tasks/MyCover.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TransformTweens.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr SideStepStyle Dodge{2.0f, 1.5f, 3.0f, -4.0f, 2.0f, false, true};
constexpr float HoldSeconds = 0.5f;
}  // namespace

void MyCover::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
    fields.Add("coverRange", coverRange);
    fields.Add("_isEnd", _isEnd);
}

void MyCover::OnAwake() { TakeAgent(); }

void MyCover::OnStart()
{
    CacheTarget();
    if (!TakeAgent()) return;
    // A `coverRange` of 0.3 declines about seven starts in ten; the set `_isEnd` then makes the
    // next OnUpdate return Failure.
    if (engine::Random::Value() > coverRange.Value()) {
        _isEnd.SetValue(true);
        SetWalkStop(true);
        return;
    }
    SetSpeed(navSpeed.Value());
    if (engine::Random::Value() <= 0.8f)
        SideStep();
    else
        JumpLRCtrl();
    _isEnd.SetValue(false);
}

void MyCover::SideStep()
{
    _targetPos = MoveLRCtrl(Dodge, _direct);
    LogTargetPos();
    _holdTimer = 0.0f;
    // One metre off the body on purpose: the first comparison in OnUpdate then sees movement and
    // the hold time starts from zero.
    _lastFramePos = BodyPosition() + engine::Vector3{0.0f, 1.0f, 0.0f};
}

void MyCover::JumpLRCtrl()
{
    engine::Animator* animator = BodyAnimator();
    if (animator) animator->speed = 1.0f;
    _isEnd.SetValue(false);
    // Already in the air: the body keeps to its own spot rather than an old goal.
    if (InJump()) {
        _targetPos = BodyPosition();
        return;
    }
    if (animator) animator->Play("Jump", 0);
    const float length = GetLengthByName("Jump");
    // A negative `_direct` turns the right vector into a jump to the left.
    _targetPos = ClipToNavMesh(GetTransform()->GetRight() * float(_direct), engine::Random::Range(1.5f, 3.0f));
    // Off during the flight, or the agent and the tween would both set the position.
    if (auto* nav = Nav()) nav->SetEnabled(false);
    engine::Ref<MonsterAgent> body = monsterAgent;
    engine::Transform* self = GetTransform();
    // The flight ends 0.4 s before the clip does: a 1.2 s clip flies for 0.8 s, and one under 0.4
    // s gives 0 instead of a negative time.
    engine::TweenPosition(self, _targetPos, std::max(0.0f, length - 0.4f)).OnComplete([self, body] {
        engine::NavMeshAgent* nav = body ? body->Agent() : nullptr;
        if (!nav || body->isFreeze) return;
        nav->SetEnabled(true);
        nav->Warp(self->GetPosition());
    });
    LogTargetPos();
}

void MyCover::LogTargetPos()
{
    if (!TargetPos) TargetPos = engine::SceneObject::Create("TargetPos：" + GetSceneObject()->GetName());
    TargetPos->GetTransform()->SetPosition(_targetPos);
}

TaskStatus MyCover::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    engine::Transform* target = CacheTarget();
    if (!body || _isEnd.Value() || !target) return TaskStatus::Failure;
    if (Near(_targetPos)) {
        // The goal is reached before the jump clip ends, so Success waits until the clip is over.
        if (InJump()) return TaskStatus::Running;
        SetWalkStop(true);
        StopHere();
        _direct = -_direct;
        _isEnd.SetValue(true);
        return TaskStatus::Success;
    }
    // Any shift at all restarts the count. With frames of 0.2 s, the third still frame brings it
    // to 0.6 s and fails the dodge.
    if (BodyPosition() == _lastFramePos) {
        _holdTimer += engine::Time::DeltaTime();
        if (_holdTimer > HoldSeconds) return TaskStatus::Failure;
    } else {
        _lastFramePos = BodyPosition();
        _holdTimer = 0.0f;
    }
    body->UpdatePosition(_targetPos);
    body->UpdateRotation(target->GetPosition());
    return TaskStatus::Running;
}

void MyCover::OnConditionalAbort()
{
    // A dodge that has already arrived has flipped `_direct`; flipping it again here would send
    // the next one to the same side.
    if (_isEnd.Value() || !monsterAgent) return;
    engine::Log::Info("躲避被打断。。");
    SetWalkStop(true);
    WarpToBody();
    _direct = -_direct;
    _isEnd.SetValue(true);
}

void MyCover::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
