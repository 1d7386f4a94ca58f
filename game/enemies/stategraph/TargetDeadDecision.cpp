/*
 * Asks the controller whether the aim target is dead, and answers false when there is no target.
 */
#include "game/enemies/stategraph/TargetDeadDecision.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

bool TargetDeadDecision::Decide(engine::ai::GraphController& controller)
{
    const StateController& soldier = Of(controller);
    // Tested before IsTargetDead; the error is logged on every evaluation while the target is
    // unset.
    if (!soldier.aimTarget) {
        engine::Log::Error("Assign a health manager to" + soldier.GetSceneObject()->GetName());
        return false;
    }
    return soldier.IsTargetDead();
}

}  // namespace game::stategraph
