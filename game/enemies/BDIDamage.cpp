/*
 * Passes damage on to the object's HealthManager as a trap hit, while a separate health value
 * answers the alive check.
 */
#include "game/enemies/BDIDamage.h"

#include "engine/core/SceneObject.h"
#include "game/combat/HealthManager.h"

namespace game {

void BDIDamage::Damage(float amount, engine::SceneObject* origin)
{
    if (auto* health = GetComponent<HealthManager>()) health->TakeDamage(HealthManager::TrapUID, amount, origin);
}

void BDIDamage::ResetHealth()
{
    currentHealth = startHealth;
    GetSceneObject()->SetActive(true);
}

}  // namespace game
