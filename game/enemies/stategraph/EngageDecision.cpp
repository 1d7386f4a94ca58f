/*
 * Combines two other decisions with a grace timer kept in the soldier's variables. A target seen
 * or near resets the timer, and each call without either adds the frame time.
 */
#include "game/enemies/stategraph/EngageDecision.h"

#include "engine/core/Time.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void EngageDecision::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("isViewing", isViewing);
    fields.Add("targetNear", targetNear);
}

bool EngageDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    float& timer = soldier.variables.blindEngageTimer;
    // Both senses are asked, so that each keeps its view of the target current.
    const bool seen = isViewing && isViewing->Decide(controller);
    const bool near = targetNear && targetNear->Decide(controller);
    if (seen || near) {
        timer = 0.0f;
        return true;
    }
    timer += engine::Time::DeltaTime();
    // With a blindEngageTime of 1 and frames of 0.25 s, three blind calls still answer true and
    // the fourth false.
    if (timer >= soldier.blindEngageTime) {
        timer = 0.0f;
        return false;
    }
    return true;
}

}  // namespace game::stategraph
