#include "game/enemies/tasks/WithinDistance.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/IAttackAgent.h"
#include "game/enemies/LiveTarget.h"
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
    sinceCollect = 0.0f;
}

engine::ai::TaskStatus WithinDistance::OnUpdate()
{
    // A re-check from a running branch only updates; bodies that were off the field (a player waiting for his
    // revive) or not yet spawned at the last start are gathered again now and then, else they are never seen.
    sinceCollect += engine::Time::DeltaTime();
    if (sinceCollect >= RecollectSeconds) OnStart();
    const engine::ai::TaskStatus result = engine::ai::WithinDistance::OnUpdate();
    if (result == engine::ai::TaskStatus::Failure && returnedObject.Get() && !LiveTarget::Holds(returnedObject.Get()))
        returnedObject.SetValue(engine::Ref<engine::SceneObject>());
    return result;
}

bool WithinDistance::IsCandidate(const engine::SceneObject& object) const
{
    if (object.GetComponent<HealthManager>()) return LiveTarget::Holds(&object);
    const bool byLayer =
        !targets.targetObject.Get() && targets.targetTag.Value().empty() && targets.targetObjects.Value().empty();
    return !byLayer;
}

}  // namespace game
