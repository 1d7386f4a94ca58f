#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// Sees the target: within its view radius, inside its view cone and not hidden behind cover or an obstacle.
class LookDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
