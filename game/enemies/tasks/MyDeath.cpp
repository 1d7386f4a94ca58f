/*
 * Takes the target and agent at the start, then calls the body's Death on each update and keeps
 * reporting Running, so it never finishes by itself.
 */
#include "game/enemies/tasks/MyDeath.h"

#include "game/enemies/MonsterAgent.h"

namespace game {

void MyDeath::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("agent", agent);
}

void MyDeath::OnStart()
{
    CacheTarget();
    TakeAgent();
}

engine::ai::TaskStatus MyDeath::OnUpdate()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Death();
    return engine::ai::TaskStatus::Running;
}

}  // namespace game
