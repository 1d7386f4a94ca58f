/*
 * Sets the dead flag directly, without passing through TakeDamage or Kill, and finishes even when
 * there is no ZombieHealth.
 */
#include "game/enemies/skills/MyExplodeSkill.h"

#include "engine/core/SceneObject.h"
#include "game/enemies/ZombieHealth.h"

namespace game {

void MyExplodeSkill::OnEnter()
{
    engine::SceneObject* owner = GetOwnerDefault(sceneNode);
    if (auto* health = owner ? owner->GetComponent<ZombieHealth>() : nullptr) health->dead = true;
    Finish();
}

}  // namespace game
