/*
 * Gives the soldiers' actions their way from the graph's controller to the soldier, and a shared
 * way to steer its agent.
 */
#include "game/enemies/stategraph/Action.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

StateController& Action::Of(engine::ai::GraphController& controller)
{
    // The cast is unchecked, so the controller must really be a StateController.
    return static_cast<StateController&>(controller);
}

void Action::MoveTo(StateController& controller, engine::Vector3 destination, float speed)
{
    engine::NavMeshAgent* agent = controller.nav.Get();
    // Without an agent the order is dropped.
    if (!agent) return;
    agent->SetDestination(destination);
    agent->speed = speed;
}

}  // namespace game::stategraph
