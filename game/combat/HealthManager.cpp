/*
 * Gives the base behaviour behind every hit: both TakeDamage forms do nothing here, so damage has
 * an effect only through a receiver's override. A "HitCallback" message is unpacked and passed on
 * as a full hit from the environment, and ForwardShortHit turns a short hit into a full one.
 */
#include "game/combat/HealthManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

#include <any>

namespace game {

void HealthManager::TakeDamage(int /*UID*/, engine::Vector3 /*location*/, engine::Vector3 /*direction*/,
                               float /*damage*/, engine::Collider* /*bodyPart*/, engine::SceneObject* /*origin*/,
                               float /*headShotRatio*/)
{}

void HealthManager::TakeDamage(int /*UID*/, float /*damage*/, engine::SceneObject* /*origin*/) {}

void HealthManager::HitCallback(const DamageInfo& damageInfo)
{
    TakeDamage(EnvironmentUID, damageInfo.location, damageInfo.direction, damageInfo.damage, damageInfo.bodyPart,
               damageInfo.origin, DefaultHeadShotRatio);
}

HealthManager* HealthManager::FindOn(engine::SceneObject* struck)
{
    return struck ? struck->GetComponentInParent<HealthManager>() : nullptr;
}

HealthManager* HealthManager::FindOnRoot(engine::SceneObject* struck)
{
    // An empty struck object gives none here, as in FindOn, so callers need to test only the
    // result.
    if (!struck) return nullptr;
    engine::SceneObject* root = struck->GetTransform()->GetRoot()->GetSceneObject();
    return root->GetComponentInChildren<HealthManager>();
}

void HealthManager::Awake()
{
    // A receiver that overrides Awake has to call this one, or its object gets no handler from
    // here. A message whose argument is not exactly a DamageInfo is ignored.
    RegisterMessage("HitCallback", [this](const engine::MessageArg& arg) {
        const auto* any = std::get_if<std::any>(&arg);
        if (!any) return;
        if (const auto* info = std::any_cast<DamageInfo>(any)) HitCallback(*info);
    });
}

void HealthManager::ForwardShortHit(int UID, float damage, engine::SceneObject* origin)
{
    TakeDamage(UID, engine::Vector3::Zero(), engine::Vector3::Zero(), damage, nullptr, origin, DefaultHeadShotRatio);
}

}  // namespace game
