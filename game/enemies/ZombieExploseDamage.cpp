/*
 * Deals a single blast when the component starts: it collects the colliders in range, plays the
 * sound and passes damage to the health component on each one's root. The damage field is read at
 * that moment, so it has to be set before Start runs.
 */
#include "game/enemies/ZombieExploseDamage.h"

#include "engine/core/Format.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/combat/HealthManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"

namespace game {

void ZombieExploseDamage::Start()
{
    const engine::Vector3 centre = GetTransform()->GetPosition();
    const auto colliders = engine::Physics::OverlapSphere(centre, Radius, engine::LayerMask::GetMask({"Player"}));
    AudioManager::Instance()->PlaySound(AudioType::Explosion, centre, 1.0f);
    for (engine::Collider* collider : colliders) {
        // The collider may belong to a child, while the health component is sought on the root.
        HealthManager* health = collider->GetTransform()->GetRoot()->GetSceneObject()->GetComponent<HealthManager>();
        if (!health) continue;
        engine::Log::Info("自爆伤害：" + engine::format::General(damage * 3.0f));
        // The direction points outwards from the centre, and a zombie damage of 20 arrives as 60.
        health->TakeDamage(HealthManager::EnvironmentUID, centre, collider->GetTransform()->GetPosition() - centre,
                           damage * 3.0f, collider, GetSceneObject(), HealthManager::DefaultHeadShotRatio);
    }
}

}  // namespace game
