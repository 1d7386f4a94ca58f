#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// The aim target is dead.
class TargetDeadDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
