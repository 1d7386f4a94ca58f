#include "game/enemies/tasks/WithinDistance.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/IAttackAgent.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

void WithinDistance::DeclareFields(engine::ai::FieldList& fields)
{
    engine::ai::WithinDistance::DeclareFields(fields);
    fields.Add("agent", agent);
}

void WithinDistance::OnStart()
{
    if (engine::Behaviour* bound = agent.Get()) {
        monsterAgent = dynamic_cast<MonsterAgent*>(bound);
        if (!monsterAgent && !reportedAgent) {
            reportedAgent = true;
            engine::Log::Error("WithinDistance of '" + GetBehavior().treePath +
                               "': 'agent' holds no body controller; the bound reach is used.");
        }
        if (MonsterAgent* body = monsterAgent.Get(); body && body->AttackAgent())
            magnitude.SetValue(body->AttackAgent()->AttackDistance());
    }
    engine::ai::WithinDistance::OnStart();
}

bool WithinDistance::IsCandidate(const engine::SceneObject& object) const
{
    if (const auto* health = object.GetComponent<HealthManager>()) return !health->dead;
    const bool byLayer =
        !targets.targetObject.Get() && targets.targetTag.Value().empty() && targets.targetObjects.Value().empty();
    return !byLayer;
}

}  // namespace game
