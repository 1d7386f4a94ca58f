/*
 * Tests the active state first, then the dead flag; null fails, an active object without health
 * passes.
 */
#include "game/enemies/LiveTarget.h"

#include "engine/core/SceneObject.h"
#include "game/combat/HealthManager.h"

namespace game {

bool LiveTarget::Holds(const engine::SceneObject* object)
{
    if (!object || !object->IsActiveInHierarchy()) return false;
    const auto* health = object->GetComponent<HealthManager>();
    return !health || !health->dead;
}

}  // namespace game
