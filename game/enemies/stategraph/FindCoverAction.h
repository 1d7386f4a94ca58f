#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Runs for the best cover spot against its target, keeping its own spot unless the new one is nearer the target
// and free.
class FindCoverAction : public Action
{
public:
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController&) override {}
};

}  // namespace game::stategraph
