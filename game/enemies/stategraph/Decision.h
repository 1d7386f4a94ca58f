#pragma once
#include "engine/ai/GraphNodes.h"

#include <functional>

namespace engine {
class Transform;
}

namespace game::stategraph {

class StateController;

// Base of the soldiers' decisions: the graph runs them on a StateController.
class Decision : public engine::ai::GraphDecision
{
public:
    using Sensed = std::function<bool(StateController&, engine::Transform& target)>;

    static StateController& Of(engine::ai::GraphController& controller);
    // When a collider of the aim target lies within `radius` on the target layers, the answer of `sensed` for it;
    // false otherwise.
    static bool CheckTargetsInRadius(StateController& controller, float radius, const Sensed& sensed);
};

}  // namespace game::stategraph
