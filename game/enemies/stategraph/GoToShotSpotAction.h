#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Heads for the point it attends to, to get a shot from there.
class GoToShotSpotAction : public Action
{
public:
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController&) override {}
};

}  // namespace game::stategraph
