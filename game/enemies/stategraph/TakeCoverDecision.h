#pragma once
#include "game/enemies/stategraph/Decision.h"

namespace game::stategraph {

// Back to cover: once the burst is over and the soldier has been out long enough, when it has a spot.
class TakeCoverDecision : public Decision
{
public:
    bool Decide(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
