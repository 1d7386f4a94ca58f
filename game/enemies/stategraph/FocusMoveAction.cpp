/*
 * Works in two phases. Align turns the soldier to its target and then resumes the old course
 * strafing; from the next call on, WatchClearShot asks the clear shot decision and raises or
 * lowers the aim.
 */
#include "game/enemies/stategraph/FocusMoveAction.h"

#include "engine/core/Transform.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void FocusMoveAction::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("clearShotDecision", clearShotDecision);
}

void FocusMoveAction::OnEnableAction(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    soldier.hadClearShot = false;
    soldier.haveClearShot = false;
    const engine::NavMeshAgent* agent = soldier.nav.Get();
    // Saved on entry because Align first sends the soldier towards its target and needs this point
    // to resume.
    currentDest = agent ? agent->GetDestination() : soldier.GetTransform()->GetPosition();
    soldier.focusSight = true;
    aligned = false;
}

void FocusMoveAction::Act(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    if (!aligned)
        Align(soldier);
    else
        WatchClearShot(soldier, controller);
}

void FocusMoveAction::Align(StateController& soldier)
{
    MoveTo(soldier, soldier.personalTarget, 0.0f);
    const EnemyAnimation* body = soldier.enemyAnimation.Get();
    // While the body is still turning, strafing waits for a later call. Without an EnemyAnimation
    // the soldier counts as aligned at once.
    if (body && body->angularSpeed != 0.0f) return;
    soldier.SetStrafing(true);
    aligned = true;
    MoveTo(soldier, currentDest, soldier.generalStats->evadeSpeed);
}

void FocusMoveAction::WatchClearShot(StateController& soldier, engine::ai::GraphController& controller)
{
    soldier.haveClearShot = clearShotDecision && clearShotDecision->Decide(controller);
    // Acts only on a change, so the aim and the halt are not ordered again every frame.
    if (soldier.haveClearShot != soldier.hadClearShot) {
        soldier.SetAiming(soldier.haveClearShot);
        // A soldier bound for its cover spot keeps running and aims on the way.
        if (soldier.haveClearShot && currentDest != soldier.CoverSpot())
            MoveTo(soldier, soldier.GetTransform()->GetPosition(), soldier.generalStats->evadeSpeed);
    }
    soldier.hadClearShot = soldier.haveClearShot;
}

}  // namespace game::stategraph
