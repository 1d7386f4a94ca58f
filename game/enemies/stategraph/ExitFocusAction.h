#pragma once
#include "game/enemies/stategraph/Action.h"

namespace game::stategraph {

// Gives up: forgets what it felt and heard, and stands facing where the target was.
class ExitFocusAction : public Action
{
public:
    void OnEnableAction(engine::ai::GraphController& controller) override;
    void Act(engine::ai::GraphController&) override {}
};

}  // namespace game::stategraph
