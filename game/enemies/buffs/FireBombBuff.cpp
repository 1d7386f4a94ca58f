/*
 * Spreads burning from a point: each tick looks for colliders around the host's position, goes
 * from each to its root object, and hands a damage buff to the living ones that can hold buffs.
 * The damage itself is dealt later by those buffs, on their own hosts' updates.
 */
#include "game/enemies/buffs/FireBombBuff.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/buffs/ReduceHpBuff.h"

#include <memory>

namespace game {

FireBombBuff::FireBombBuff(CustomEntityLogic* host, BuffKind kind, float duration, float damage, float interval,
                           int targetLayers, int uid)
    : BuffBase(host, kind, duration, interval, true), _targetLayers(targetLayers), _uid(uid), _damage(damage)
{}

void FireBombBuff::BuffLogic()
{
    const engine::Vector3 centre = m_CustomEntityLogic->GetTransform()->GetPosition();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, Reach, _targetLayers)) {
        engine::SceneObject* root = collider->GetTransform()->GetRoot()->GetSceneObject();
        HealthManager* health = root->GetComponent<HealthManager>();
        if (!health || health->dead) continue;
        CustomEntityLogic* host = root->GetComponent<CustomEntityLogic>();
        if (!host) continue;  // nothing to carry the burn
        // A body with several colliders in reach gets here once for each. The false makes the burn
        // non-additive, so repeats only restart the lifetime of the burn already there, which
        // keeps its own damage and UID.
        host->AddBuff(std::make_unique<ReduceHpBuff>(host, BuffKind::ReduceHpBuff, BurnSeconds, BurnInterval, _damage,
                                                     false, _uid));
    }
}

}  // namespace game
