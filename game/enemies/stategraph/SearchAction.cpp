/*
 * Waits for the agent to arrive, then picks a random heading each time its own timer runs out.
 */
#include "game/enemies/stategraph/SearchAction.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void SearchAction::DeclareFields(engine::ai::FieldList& fields) { fields.Add("lookTime", lookTime); }

void SearchAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.SetStrafing(false);
    // Starting at zero makes the first look happen on the first call after arrival, not lookTime
    // later.
    lookTimer = 0.0f;
}

void SearchAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    engine::NavMeshAgent* agent = soldier.nav.Get();
    if (!agent || agent->IsPathPending() || agent->GetRemainingDistance() > agent->stoppingDistance) return;
    lookTimer -= engine::Time::DeltaTime();
    if (lookTimer > 0.0f) return;
    lookTimer = lookTime;
    const float turn = engine::Random::Range(-150.0f, 150.0f);
    const engine::Transform* own = soldier.GetTransform();
    const engine::Vector3 look = engine::Quaternion::AngleAxis(turn, engine::Vector3::Up()) * own->GetForward();
    // The point 3 m off only gives a direction, up to 150 degrees to either side of the present
    // facing; the zero speed keeps the soldier from walking there.
    MoveTo(soldier, own->GetPosition() + look * 3.0f, 0.0f);
}

}  // namespace game::stategraph
