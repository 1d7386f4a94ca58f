/*
 * Answers whether a bullet fired now would meet the aim target first. Without an aim target the
 * answer is no, and a near target is accepted before any ray is cast. Otherwise one ray on the
 * shot mask decides, and hitting any collider under the target's root counts.
 */
#include "game/enemies/stategraph/ClearShotDecision.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

void ClearShotDecision::DeclareFields(engine::ai::FieldList& fields) { fields.Add("targetNear", targetNear); }

bool ClearShotDecision::Decide(engine::ai::GraphController& controller)
{
    StateController& soldier = Of(controller);
    engine::Transform* target = soldier.aimTarget.Get();
    if (!target) return false;
    if (targetNear && targetNear->Decide(controller)) return true;
    const EnemyAnimation* body = soldier.enemyAnimation.Get();
    const engine::Vector3 origin = body ? body->ShotOrigin() : soldier.EyePosition();
    const engine::Vector3 aimPoint = soldier.AimPoint();
    const engine::Vector3 line = aimPoint - origin;
    // The extra metre lets the ray still meet a collider whose surface lies slightly behind the
    // aim point.
    const auto hit =
        engine::Physics::Raycast(origin, line.Normalized(), line.Magnitude() + 1.0f, soldier.generalStats->shotMask);
    return hit && hit->collider && hit->collider->GetTransform()->GetRoot() == target->GetRoot();
}

}  // namespace game::stategraph
