#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Runs away from the point it attends to: to the way point farthest from it, else straight away from it.
class FleeAction : public Action
{
public:
    float fleeDistance = 20.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController&) override {}

    engine::Vector3 FleePoint(const StateController& soldier) const;
};

}  // namespace game::stategraph
