/*
 * Plays the reload and strafes from side to side while a timer routine runs. The routine sets
 * `_isEnd`, and the next OnUpdate then settles the body and reports Success. Layer 1 is turned
 * down for the reload and back up when it ends.
 */
#include "game/enemies/tasks/MyReload.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr SideStepStyle ReloadStrafe{2.0f, 1.5f, 3.0f, 0.0f, 2.0f, true, true};
}  // namespace

void MyReload::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
}

// The order decides: a name with both words gives 0.8 s, and one with neither gives 1.5 s. Case
// matters.
float MyReload::ReloadSeconds(std::string_view bodyName)
{
    if (bodyName.find("ShotGun") != std::string_view::npos) return 0.8f;
    if (bodyName.find("SR") != std::string_view::npos) return 2.0f;
    return 1.5f;
}

void MyReload::OnStart()
{
    _isEnd = false;
    if (!TakeAgent()) return;
    if (engine::Animator* animator = BodyAnimator()) {
        animator->Play("Reload", 0);
        animator->SetLayerWeight(1, 0.5f);
    }
    // A wait left from an interrupted reload would set `_isEnd` too early and cut this one short.
    StopRoutine(waiting);
    waiting = StartRoutine(WaitToEnd(ReloadSeconds(GetSceneObject()->GetName())));
    Strafe();
}

engine::Routine MyReload::WaitToEnd(float seconds)
{
    co_await engine::WaitForSeconds(seconds);
    _isEnd = true;
    if (engine::Animator* animator = BodyAnimator()) animator->SetLayerWeight(1, 1.0f);
}

void MyReload::Strafe()
{
    _targetPos = MoveLRCtrl(ReloadStrafe, _direct);
    SetSpeed(navSpeed.Value());
}

void MyReload::Settle()
{
    SetWalkStop(true);
    WarpToBody();
    _direct = -_direct;
}

TaskStatus MyReload::OnUpdate()
{
    if (!monsterAgent) return TaskStatus::Failure;
    if (_isEnd) {
        Settle();
        return TaskStatus::Success;
    }
    // The reload outlasts a single strafe, so each arrival starts another one to the opposite
    // side.
    if (Near(_targetPos)) {
        SetWalkStop(true);
        StopHere();
        _direct = -_direct;
        Strafe();
    }
    return TaskStatus::Running;
}

void MyReload::OnEnd()
{
    if (!monsterAgent) return;
    Settle();
    // An interrupted reload still gives the upper body back to the gun.
    if (engine::Animator* animator = BodyAnimator()) animator->SetLayerWeight(1, 1.0f);
}

}  // namespace game
