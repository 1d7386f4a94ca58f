/*
 * Passes the player's contact with this volume up to its parents as messages, one on entry and
 * another while the contact lasts; other colliders are ignored by tag.
 */
#include "game/devtools/samples/LevelTrigger.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"

namespace game::samples {

void LevelTrigger::OnTriggerEnter(engine::Collider& other)
{
    if (other.CompareTag("Player")) GetSceneObject()->SendMessageUpwards("ToggleLevel");
}

void LevelTrigger::OnTriggerStay(engine::Collider& other)
{
    if (other.CompareTag("Player")) GetSceneObject()->SendMessageUpwards("CheckLevel");
}

}  // namespace game::samples
