#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Turns to face its target, then moves on where it was going sideways, facing the target; stops to shoot once it
// has a clear shot, unless it is heading for cover.
class FocusMoveAction : public Action
{
public:
    engine::ai::GraphDecision* clearShotDecision = nullptr;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;

private:
    void Align(StateController& soldier);
    void WatchClearShot(StateController& soldier, engine::ai::GraphController& controller);

    engine::Vector3 currentDest;
    bool aligned = false;
};

}  // namespace game::stategraph
