#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Settles into its cover spot and crouches there for coverMin to coverMax seconds at least.
class TakeCoverAction : public Action
{
public:
    float coverMin = 1.0f;
    float coverMax = 3.0f;

    void DeclareFields(engine::ai::FieldList& fields) override;
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
