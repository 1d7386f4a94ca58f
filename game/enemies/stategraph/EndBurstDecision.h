#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// The burst has been fired.
class EndBurstDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
