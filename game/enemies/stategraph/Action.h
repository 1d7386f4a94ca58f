#pragma once
#include "engine/ai/GraphNodes.h"
#include "engine/core/Vector3.h"

namespace game::stategraph {

class StateController;

// Base of the soldiers' actions: the graph runs them on a StateController.
class Action : public engine::ai::GraphAction
{
public:
    static StateController& Of(engine::ai::GraphController& controller);
    // Sends the agent to `destination` at `speed` (0 stands and faces it).
    static void MoveTo(StateController& controller, engine::Vector3 destination, float speed);
};

}  // namespace game::stategraph
