/*
 * Makes one hop per start. JumpForward picks a landing, has CanLand judge it, plays the clip and
 * hands the path from PlanArc to Fly, which chains a rising and a falling tween. `_isJump` stays
 * set until that routine ends; OnUpdate polls it, then clears the request and reports Success, for
 * a refused hop as well.
 */
#include "game/enemies/tasks/MyJump.h"

#include "engine/anim/Animator.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/AnimatorUtil.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr float MaxDrop = 2.0f;
}  // namespace

MyJump::MyJump() : canRay(engine::LayerMask::GetMask({"Cover", "Floor", "Bound"})) {}

void MyJump::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("agent", agent);
    fields.Add("IsJumping", IsJumping);
}

void MyJump::OnStart()
{
    TakeAgent();
    // Without an agent this stays false and the next update succeeds at once.
    _isJump = false;
    if (monsterAgent) routine = StartRoutine(JumpForward());
}

// Places the top of the hop and splits the flight time. A climb of more than 0.5 m peaks 2 m short
// of the landing, and a lower one peaks 2 m past the take-off. For a flight of 1 s, the climb
// rises for 0.6 s and falls for 0.4 s; level ground or a drop gives 0.4 s and 0.6 s.
MyJump::Arc MyJump::PlanArc(engine::Vector3 from, engine::Vector3 landing, engine::Vector3 forward, float flight)
{
    const float rise = landing.y - from.y;
    const engine::Vector3 lift{0.0f, 0.1f, 0.0f};
    Arc arc;
    if (rise > 0.5f) {
        arc.apex = landing + lift - forward * 2.0f;
        arc.rise = 3.0f * flight / 5.0f;
    } else if (rise < 0.5f) {
        arc.apex = from + lift + forward * 2.0f;
        arc.rise = 2.0f * flight / 5.0f;
    } else {
        arc.apex = from + forward * 2.0f;
        arc.rise = 2.0f * flight / 3.0f;
    }
    arc.fall = flight - arc.rise;
    return arc;
}

engine::Routine MyJump::JumpForward()
{
    _isJump = true;
    engine::Transform* self = GetTransform();
    const engine::Vector3 forward = self->GetForward();
    engine::Vector3 landing = self->GetPosition() + forward * engine::Random::Range(1.0f, 3.0f);
    // Starts 4 m above the landing, so that ground higher than the body is found too.
    const auto ground =
        engine::Physics::Raycast(landing + engine::Vector3{0.0f, 4.0f, 0.0f}, engine::Vector3::Down(), 100.0f, canRay);
    MonsterAgent* body = monsterAgent.Get();
    // A refused hop clears both flags here, before the clip has played or the agent has been
    // switched off.
    if (!body || !CanLand(ground ? std::optional(ground->point) : std::nullopt, self->GetPosition(), body->JumpHight)) {
        _isJump = false;
        IsJumping.SetValue(false);
        co_return;
    }
    landing.y = ground->point.y;
    engine::Animator* animator = BodyAnimator();
    if (animator) animator->Play("Jump", 0);
    const float length = AnimatorUtil::GetClipLength(animator, "Jump");
    // The three stages share the clip length. With a 1.5 s clip the agent goes off at 0.15 s, the
    // body lands at 0.75 s and the routine ends at 1.5 s.
    co_await engine::WaitForSeconds(0.1f * length);
    if (auto* nav = Nav()) nav->SetEnabled(false);
    engine::Log::Info("僵尸弹跳动画时间：" + std::to_string(length));
    // The position is read again, as the body may have moved during the wait.
    Fly(PlanArc(self->GetPosition(), landing, forward, 0.4f * length), landing);
    co_await engine::WaitForSeconds(0.9f * length);
    _isJump = false;
}

void MyJump::Fly(const Arc& arc, engine::Vector3 landing)
{
    engine::Transform* self = GetTransform();
    engine::Ref<MonsterAgent> body = monsterAgent;
    const float fall = arc.fall;
    // Slowing towards the top and speeding up on the way down imitates gravity. The callbacks hold
    // no `this`, so the landing can still switch the agent on after the task has ended.
    engine::TweenPosition(self, arc.apex, arc.rise)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete([self, landing, fall, body] {
            engine::TweenPosition(self, landing, fall).SetEase(engine::Ease::InQuad).OnComplete([self, body] {
                engine::NavMeshAgent* nav = body ? body->Agent() : nullptr;
                // A frozen body keeps its agent off after landing.
                if (!nav || body->isFreeze) return;
                nav->SetEnabled(true);
                nav->Warp(self->GetPosition());
            });
        });
}

bool MyJump::CanLand(std::optional<engine::Vector3> ground, engine::Vector3 from, float jumpHeight)
{
    // No ground under the landing (it would fall towards the world's zero height), a ledge too high, a drop into a
    // pit, or a spot off the walkable mesh: no hop.
    if (!ground) return false;
    const float rise = ground->y - from.y;
    // With the body at height 1 and a jump height of 1.5, landings from -1 to 2.5 pass.
    if (rise > jumpHeight || rise < -MaxDrop) return false;
    return engine::NavMesh::SamplePosition(*ground, 1.0f).has_value();
}

TaskStatus MyJump::OnUpdate()
{
    if (_isJump) return TaskStatus::Running;
    IsJumping.SetValue(false);
    return TaskStatus::Success;
}

void MyJump::OnEnd()
{
    engine::Log::Info(std::string("行为树属性：") + (IsJumping.Value() ? "True" : "False"));
    // Covers an interrupted hop, whose request would otherwise stay set.
    IsJumping.SetValue(false);
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
