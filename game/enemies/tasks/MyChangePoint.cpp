/*
 * Walks to a random waypoint or, about one time in ten, chases a live target. OnStart makes that
 * choice once and OnUpdate follows it: arrival succeeds in both cases, a walk also succeeds when
 * its time is up, and a chase fails once its target no longer counts as live. OnEnd stops the body
 * whatever the result.
 */
#include "game/enemies/tasks/MyChangePoint.h"

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/LiveTarget.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

void MyChangePoint::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("navSpeed", navSpeed);
    fields.Add("changePointTime", changePointTime);
    fields.Add("waypoints", route.waypoints);
    fields.Add("waypointPauseDuration", route.waypointPauseDuration);
}

engine::Vector3 MyChangePoint::Target() const
{
    const engine::Vector3 point = route.Position(BodyPosition());
    // In this mode a waypoint outside the circle is swapped for the body's own position, so it
    // stays put.
    if (GameManager::Instance()->IsChickenMode && AiBattleLink::Current().CheckIsOutOfCircle(point))
        return BodyPosition();
    return point;
}

void MyChangePoint::OnStart()
{
    MonsterAgent* body = TakeAgent();
    route.PickRandom();
    if (!body) return;
    Walk(navSpeed.Value());
    engine::SceneObject* target = targetSceneNode.Get();
    // The draw comes first, so the target is checked only in that tenth of cases; without a live
    // one the body walks.
    _isTargetSeek = engine::Random::Value() < 0.1f && LiveTarget::Holds(target);
    if (_isTargetSeek) {
        body->UpdatePosition(target->GetTransform()->GetPosition());
        return;
    }
    body->UpdatePosition(Target());
    // Caps the walk: with a draw of 6 the task succeeds after 6 seconds even if the point is still
    // far off.
    _durationTime = engine::Random::Range(3.0f, 10.0f);
    _timer = 0.0f;
}

TaskStatus MyChangePoint::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    // An empty route fails a chase too, since this comes before the branch.
    if (!body || route.Count() == 0) return TaskStatus::Failure;
    if (body->HasArrived()) return TaskStatus::Success;
    if (_isTargetSeek) {
        const engine::SceneObject* target = targetSceneNode.Get();
        if (!LiveTarget::Holds(target)) return TaskStatus::Failure;
        const engine::Vector3 at = target->GetTransform()->GetPosition();
        body->UpdatePosition(at);
        // A squared distance, so the chase ends within about 1.73 m: 1.5 m gives 2.25 and
        // succeeds, 2 m gives 4 and runs on.
        return (at - BodyPosition()).SqrMagnitude() < 3.0f ? TaskStatus::Success : TaskStatus::Running;
    }
    _timer += engine::Time::DeltaTime();
    return _timer > _durationTime ? TaskStatus::Success : TaskStatus::Running;
}

void MyChangePoint::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
