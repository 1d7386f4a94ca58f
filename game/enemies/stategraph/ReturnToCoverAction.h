#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Goes back to its cover spot, or stands where it is without one.
class ReturnToCoverAction : public Action
{
public:
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
