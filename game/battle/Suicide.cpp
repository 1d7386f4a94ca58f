/*
 * Colliders that yield no HealthManager are ignored; the rest take one hit under the trap's UID.
 */
#include "game/battle/Suicide.h"

#include "engine/physics/Collider.h"
#include "game/combat/HealthManager.h"

namespace game {

void Suicide::OnTriggerEnter(engine::Collider& other)
{
    if (HealthManager* health = other.GetComponent<HealthManager>())
        health->TakeDamage(HealthManager::TrapUID, 99999.0f, GetSceneObject());
}

}  // namespace game
