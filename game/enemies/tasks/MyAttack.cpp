/*
 * OnStart gives the body its look-at transform and takes away its speed; each OnUpdate then
 * strikes and aims the body at the target. The task never reports Success: it runs until a jump, a
 * missing controller or a lost target makes it fail, or the tree ends it.
 */
#include "game/enemies/tasks/MyAttack.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

void MyAttack::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("targetSceneNode", targetSceneNode);
    fields.Add("targetLookAt", targetLookAt);
    fields.Add("agent", agent);
    fields.Add("isJumping", isJumping);
}

void MyAttack::OnStart()
{
    CacheTarget();
    MonsterAgent* body = TakeAgent();
    if (!body) return;
    engine::SceneObject* lookAt = targetLookAt.Get();
    body->targetTransform = lookAt ? lookAt->GetTransform() : nullptr;
    // OnUpdate orders the body to the target's position, so zero speed is what keeps it standing.
    SetSpeed(0.0f);
}

TaskStatus MyAttack::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    if (isJumping.Value() || !body) return TaskStatus::Failure;
    // The target is checked first: an attack on a vanished target has nothing to strike.
    engine::Transform* target = CacheTarget();
    if (!target || !body->TargetTransform()) return TaskStatus::Failure;
    body->TryAttack();
    body->UpdatePosition(target->GetPosition());
    body->UpdateRotation(target->GetPosition());
    return TaskStatus::Running;
}

}  // namespace game
