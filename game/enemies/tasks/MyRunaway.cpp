/*
 * Picks a way point once per start, walks there, and on arrival or a stall switches the body to
 * tree group 0. Target publishes its choice in the shared `targetPoint`, which OnUpdate then
 * follows on each update. The result is Success if there were way points and Failure if there were
 * none.
 */
#include "game/enemies/tasks/MyRunaway.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/GameManager.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
// A run that makes no headway (a way point the mesh cannot reach) ends as if it had arrived.
constexpr float StallSeconds = 2.0f;
// Metres of progress needed to restart the stall clock.
constexpr float StallDistance = 0.5f;
}  // namespace

void MyRunaway::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
    fields.Add("waypoints", waypoints);
    fields.Add("targetPoint", targetPoint);
}

void MyRunaway::OnStart()
{
    MonsterAgent* body = TakeAgent();
    if (!body) return;
    SetWalkStop(true);
    Walk(navSpeed.Value());
    // The stall clock starts afresh, so time spent in other tasks does not count.
    lastPosition = BodyPosition();
    movedAt = engine::Time::TimeSinceStart();
    body->UpdatePosition(Target());
}

// Steps backwards through the list for a point behind the body, which a negative dot product
// shows. With four points and index 1 it tries 1, 0, 3, 2. If none lies behind, it comes back to
// the start index and takes that point even if it is ahead.
engine::Vector3 MyRunaway::Target()
{
    const auto& points = waypoints.Value();
    const int count = int(points.size());
    // Also catches an empty list, which would make the modulo below divide by zero.
    if (waypointIndex >= count) return BodyPosition();
    const engine::Transform* self = GetTransform();
    const int start = waypointIndex;
    do {
        const engine::SceneObject* point = points[std::size_t(waypointIndex)].Get();
        if (point &&
            engine::Vector3::Dot(point->GetTransform()->GetPosition() - self->GetPosition(), self->GetForward()) < 0.0f)
            break;
        // Adding `count` keeps the index from going negative: from 0 of 4 it becomes 3.
        waypointIndex = (waypointIndex + count - 1) % count;
    } while (waypointIndex != start);
    engine::SceneObject* chosen = points[std::size_t(waypointIndex)].Get();
    if (!chosen) return BodyPosition();
    const engine::Vector3 position = chosen->GetTransform()->GetPosition();
    if (GameManager::Instance()->IsChickenMode && AiBattleLink::Current().CheckIsOutOfCircle(position))
        return BodyPosition();
    targetPoint.SetValue(engine::Ref<engine::SceneObject>(chosen));
    return position;
}

bool MyRunaway::Stalled()
{
    const float now = engine::Time::TimeSinceStart();
    if ((BodyPosition() - lastPosition).SqrMagnitude() > StallDistance * StallDistance) {
        lastPosition = BodyPosition();
        movedAt = now;
    }
    return now - movedAt > StallSeconds;
}

TaskStatus MyRunaway::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    if (!body) return TaskStatus::Failure;
    if (!waypoints.Value().empty()) {
        const engine::SceneObject* point = targetPoint.Get();
        body->UpdatePosition(point ? point->GetTransform()->GetPosition() : BodyPosition());
        // A missing or disabled agent ends the run too, since it cannot bring the body any nearer.
        if (!body->HasArrived() && body->Agent() && body->Agent()->IsEnabled() && !Stalled())
            return TaskStatus::Running;
        engine::Log::Info("到达逃跑位置");
    }
    // With nowhere to run the bot goes back to fighting rather than standing in the run-away tree for good.
    body->ChangeBTbyGroup(0);
    return waypoints.Value().empty() ? TaskStatus::Failure : TaskStatus::Success;
}

void MyRunaway::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
