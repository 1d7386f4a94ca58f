/*
 * Counts a stay and rolls the chance once on enabling, so that repeated calls to Decide work from
 * one outcome and do not roll again.
 */
#include "game/enemies/stategraph/AdvanceCoverDecision.h"

#include "engine/core/Random.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void AdvanceCoverDecision::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("waitRounds", waitRounds);
    fields.Add("targetNear", targetNear);
}

void AdvanceCoverDecision::OnEnableDecision(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.variables.waitRounds += 1;
    soldier.variables.advanceCoverDecision =
        engine::Random::Range(0.0f, 1.0f) < float(soldier.classStats->changeCoverChance) / 100.0f;
}

bool AdvanceCoverDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    // With waitRounds at 1, the first stay counts 1 and is refused; the second counts 2 and
    // passes.
    if (soldier.variables.waitRounds <= waitRounds) return false;
    // The count restarts before the answer is known, so a failed roll or a near target also costs
    // a new wait.
    soldier.variables.waitRounds = 0;
    return soldier.variables.advanceCoverDecision && !(targetNear && targetNear->Decide(controller));
}

}  // namespace game::stategraph
