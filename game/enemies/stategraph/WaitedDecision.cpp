/*
 * Draws a wait and stamps the time when enabled, then compares the two; both are kept in the node,
 * since each soldier runs its own graph copy.
 */
#include "game/enemies/stategraph/WaitedDecision.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void WaitedDecision::DeclareFields(engine::ai::FieldList& fields) { fields.Add("maxTimeToWait", maxTimeToWait); }

void WaitedDecision::OnEnableDecision(engine::ai::GraphController&)
{
    timeToWait = engine::Random::Range(0.0f, maxTimeToWait);
    startTime = engine::Time::TimeSinceStart();
}

bool WaitedDecision::Decide(engine::ai::GraphController&)
{
    // Enabled at 10.0 with a draw of 2.5, it turns true at 12.5.
    return engine::Time::TimeSinceStart() - startTime >= timeToWait;
}

}  // namespace game::stategraph
