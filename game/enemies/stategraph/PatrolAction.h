#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Walks from way point to way point, waiting patrolWaitTime at each.
class PatrolAction : public Action
{
public:
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
