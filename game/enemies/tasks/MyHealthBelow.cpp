/*
 * Keeps no state: each update reads the body's health afresh and compares it with a share of the
 * maximum.
 */
#include "game/enemies/tasks/MyHealthBelow.h"

#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"

namespace game {

using engine::ai::TaskStatus;

void MyHealthBelow::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("percent", percent);
}

TaskStatus MyHealthBelow::OnUpdate()
{
    const auto* body = dynamic_cast<MonsterAgent*>(agent.Get());
    const ZombieHealth* health = body ? body->Mhealth() : nullptr;
    // A missing body or a dead one must not count as low health.
    if (!health || health->dead || health->Health() <= 0.0f) return TaskStatus::Failure;
    // Strictly below: at 50 percent of 200, 99 succeeds and 100 fails.
    return health->Health() < health->MaxHealth() * percent.Value() / 100.0f ? TaskStatus::Success
                                                                             : TaskStatus::Failure;
}

}  // namespace game
