/*
 * Walks from point to point: OnStart gives the first move order, and OnUpdate gives the next one
 * only when the body has arrived and the route's pause is over. Both ask Target for the
 * destination at that moment, so a change of mode or point takes effect with the next leg.
 */
#include "game/enemies/tasks/MyPatrol.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

namespace game {

using engine::ai::TaskStatus;

void MyPatrol::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
    fields.Add("randomPatrol", route.randomPatrol);
    fields.Add("waypoints", route.waypoints);
    fields.Add("playerPoint", playerPoint);
    fields.Add("waypointPauseDuration", route.waypointPauseDuration);
}

engine::Vector3 MyPatrol::Target() const
{
    if (GameEnum(SaveData::Instance().GameEnum) == GameEnum::SPDEFENCE_MODE) {
        // Without a defence point the bot is sent to its own position, which keeps it where it is.
        const engine::SceneObject* point = playerPoint.Get();
        return point ? point->GetTransform()->GetPosition() : BodyPosition();
    }
    return route.Position(BodyPosition());
}

void MyPatrol::OnStart()
{
    MonsterAgent* body = TakeAgent();
    // Picked at each start, so an interrupted patrol does not have to resume its old leg.
    route.PickRandom();
    if (!body) return;
    Walk(navSpeed.Value());
    body->UpdatePosition(Target());
}

TaskStatus MyPatrol::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    // The defence mode needs way points too: the route's pause still paces its orders.
    if (!body || route.Count() == 0) return TaskStatus::Failure;
    if (!body->HasArrived()) return TaskStatus::Running;
    if (!route.PauseThenAdvance()) return TaskStatus::Running;
    SetAngularSpeed(120.0f);
    // Through the move order: an agent left off at the last point would keep a bare destination and never walk.
    body->UpdatePosition(Target());
    return TaskStatus::Running;
}

void MyPatrol::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
