#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Reloads an empty gun; the end of the reload animation refills it.
class ReloadAction : public Action
{
public:
    void Act(engine::ai::GraphController& controller) override;
};

}  // namespace game::stategraph
