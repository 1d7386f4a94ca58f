/*
 * Borrows the body controller of the object the target resolves to, aims it at `targetLookAt` once
 * at start, then asks it to attack on each update.
 */
#include "game/enemies/tasks/MyTreateSkill.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

void MyTreateSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("targetLookAt", targetLookAt);
    fields.Add("worldPosition", worldPosition);
    fields.Add("AttackType", AttackType);
}

void MyTreateSkill::OnStart()
{
    engine::Transform* target = CacheTarget();
    // CacheTarget has just stored the resolved object in `prevSceneNode`, so it must run first.
    striker = target ? prevSceneNode->GetComponent<MonsterAgent>() : nullptr;
    if (!striker) {
        engine::Log::Error("MyTreateSkill of '" + GetBehavior().treePath + "': the target carries no body controller.");
        return;
    }
    engine::SceneObject* lookAt = targetLookAt.Get();
    striker->targetTransform = lookAt ? lookAt->GetTransform() : nullptr;
}

TaskStatus MyTreateSkill::OnUpdate()
{
    MonsterAgent* body = striker.Get();
    if (!body) return TaskStatus::Failure;
    // Without a target transform the attack is skipped, yet the task stays Running; only a lost
    // controller ends it.
    if (body->TargetTransform()) body->TryAttack();
    return TaskStatus::Running;
}

}  // namespace game
