/*
 * With a whole of 100 and a ratio of 0.3, it answers true from 30 down. A soldier without
 * EnemyHealth, or whose total is still zero, does not count as low.
 */
#include "game/enemies/stategraph/LowHealthDecision.h"

#include "game/enemies/stategraph/EnemyHealth.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void LowHealthDecision::DeclareFields(engine::ai::FieldList& fields) { fields.Add("healthRatio", healthRatio); }

bool LowHealthDecision::Decide(engine::ai::GraphController& controller)
{
    const EnemyHealth* health = Of(controller).GetComponent<EnemyHealth>();
    return health && health->TotalHealth() > 0.0f && health->health <= health->TotalHealth() * healthRatio;
}

}  // namespace game::stategraph
