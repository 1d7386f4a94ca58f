#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// The soldier has been hit since it last gave up.
class FeelAlertDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
