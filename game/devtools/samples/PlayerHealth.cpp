/*
 * Wears health down by each hit's damage and broadcasts "PlayerDead" once.
 */
#include "game/devtools/samples/PlayerHealth.h"

#include "engine/core/SceneObject.h"

#include <algorithm>

namespace game::samples {

void PlayerHealth::TakeDamage(int /*UID*/, engine::Vector3 /*location*/, engine::Vector3 /*direction*/, float damage,
                              engine::Collider* /*bodyPart*/, engine::SceneObject* /*origin*/, float /*headShotRatio*/)
{
    if (dead) return;
    // The floor holds health at zero: 10 minus 25 gives 0, and later hits stop at the dead flag.
    health = std::max(0.0f, health - damage);
    if (health > 0.0f) return;
    dead = true;
    GetSceneObject()->BroadcastMessage("PlayerDead", {}, false);
}

}  // namespace game::samples
