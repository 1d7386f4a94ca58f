#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// The agent has arrived where it was sent.
class ReachedPointDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
