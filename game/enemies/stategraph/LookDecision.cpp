/*
 * Filters a target in view radius by angle and then by line of sight, and stores the answer in
 * targetInSight for the rest of the soldier's code.
 */
#include "game/enemies/stategraph/LookDecision.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

bool LookDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.targetInSight =
        CheckTargetsInRadius(soldier, soldier.viewRadius, [](StateController& owner, engine::Transform& target) {
            engine::Vector3 toTarget = target.GetPosition() - owner.GetTransform()->GetPosition();
            toTarget.y = 0.0f;
            // viewAngle is the whole cone, so 120 allows 60 degrees to either side. Height was
            // dropped first, so only the heading counts.
            if (engine::Vector3::Angle(owner.GetTransform()->GetForward(), toTarget) > owner.viewAngle * 0.5f)
                return false;
            if (owner.BlockedSight()) return false;
            owner.personalTarget = target.GetPosition();
            return true;
        });
    return soldier.targetInSight;
}

}  // namespace game::stategraph
