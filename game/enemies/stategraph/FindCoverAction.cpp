/*
 * Chooses a cover spot once, on entry, and sends the soldier there at evade speed; the choice is
 * not revisited while the action runs.
 */
#include "game/enemies/stategraph/FindCoverAction.h"

#include "engine/anim/Animator.h"
#include "engine/core/Transform.h"
#include "game/enemies/stategraph/CoverLookup.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void FindCoverAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.focusSight = false;
    if (EnemyAnimation* body = soldier.enemyAnimation.Get()) body->AbortPendingAim();
    if (auto* animator = soldier.GetComponent<engine::Animator>()) animator->SetBool("Crouch", false);
    const CoverLookup* lookup = soldier.coverLookup.Get();
    const auto [hash, spot] = lookup ? lookup->GetBestCoverSpot(soldier)
                                     : std::pair<int, engine::Vector3>{-1, StateController::NoCoverSpot()};
    // A negative hash means no lookup or no spot: the soldier halts where it is, its burst
    // counters untouched.
    if (hash < 0) {
        MoveTo(soldier, soldier.GetTransform()->GetPosition(), 0.0f);
        return;
    }
    const engine::Vector3 target = soldier.personalTarget;
    // Squared lengths order the same way as lengths, so no root is needed.
    const bool nearer = (spot - target).SqrMagnitude() < (soldier.CoverSpot() - target).SqrMagnitude();
    // A spot within nearRadius of one held by another soldier counts as taken. The soldier then
    // runs to its old spot.
    if (nearer && !soldier.IsNearOtherSpot(spot, soldier.nearRadius)) {
        soldier.coverHash = hash;
        soldier.SetCoverSpot(spot);
    }
    MoveTo(soldier, soldier.CoverSpot(), soldier.generalStats->evadeSpeed);
    soldier.variables.currentShots = soldier.variables.shotsInRound;
}

}  // namespace game::stategraph
