/*
 * Looks for a target within one radius, taken from a fixed number or from a named sense. The
 * callback accepts the target it is given without a test of sight or angle.
 */
#include "game/enemies/stategraph/FocusDecision.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void FocusDecision::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sense", sense);
    fields.Add("invalidateCoverSpot", invalidateCoverSpot);
    fields.Add("radius", radius);
}

float FocusDecision::Radius(const StateController& soldier) const
{
    if (radius > 0.0f) return radius;
    if (sense == "Perception") return soldier.perceptionRadius;
    if (sense == "View") return soldier.viewRadius;
    // Every other name, a misspelt one included, ends up here.
    return soldier.nearRadius;
}

bool FocusDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    const float reach = Radius(soldier);
    return CheckTargetsInRadius(soldier, reach, [this, reach](StateController& owner, engine::Transform& target) {
        owner.personalTarget = target.GetPosition();
        // Measured from the cover spot, not from the soldier. Clearing the spot also frees it for
        // others, as IsNearOtherSpot skips cleared entries.
        if (invalidateCoverSpot && owner.HasCoverSpot() &&
            engine::Vector3::Distance(owner.CoverSpot(), target.GetPosition()) <= reach)
            owner.SetCoverSpot(StateController::NoCoverSpot());
        return true;
    });
}

}  // namespace game::stategraph
