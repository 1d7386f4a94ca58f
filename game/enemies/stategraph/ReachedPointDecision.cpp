/*
 * Needs both a settled path and a remaining distance within the agent's stopping distance; without
 * an agent the answer is false.
 */
#include "game/enemies/stategraph/ReachedPointDecision.h"

#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

bool ReachedPointDecision::Decide(engine::ai::GraphController& controller)
{
    const engine::NavMeshAgent* agent = Of(controller).nav.Get();
    return agent && agent->GetRemainingDistance() <= agent->stoppingDistance && !agent->IsPathPending();
}

}  // namespace game::stategraph
