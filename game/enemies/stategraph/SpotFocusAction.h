#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Stands and faces the point it attends to.
class SpotFocusAction : public Action
{
public:
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
