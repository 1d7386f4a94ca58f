/*
 * Compares the target's position from one call to the next. A long enough step raises hearAlert,
 * and while that is set each call answers true without looking.
 */
#include "game/enemies/stategraph/HearDecision.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void HearDecision::OnEnableDecision(engine::ai::GraphController&) { hasLast = false; }

bool HearDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (soldier.variables.hearAlert) return true;
    return CheckTargetsInRadius(
        soldier, soldier.perceptionRadius, [this](StateController& owner, engine::Transform& target) {
            currentPos = target.GetPosition();
            // The first sample after enabling is only recorded, since an old lastPos could pass
            // for a step. A move of 0.04 m goes unheard, one of 0.06 m is heard.
            const bool moved = hasLast && engine::Vector3::Distance(currentPos, lastPos) > StepHeard;
            lastPos = currentPos;
            hasLast = true;
            if (!moved) return false;
            owner.variables.hearAlert = true;
            owner.personalTarget = currentPos;
            return true;
        });
}

}  // namespace game::stategraph
