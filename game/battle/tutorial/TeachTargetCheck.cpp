/*
 * Turns the player's first entry into a zone into the matching Teach call on the tutorial
 * controller, which lets the next turn step begin.
 */
#include "game/battle/tutorial/TeachTargetCheck.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/tutorial/TeachLevelCtrl.h"

namespace game {

void TeachTargetCheck::OnTriggerEnter(engine::Collider& other)
{
    if (isTouch || !other.GetSceneObject()->CompareTag("Player")) return;
    // Set before the controller is looked up, so an entry without a controller counts as well.
    isTouch = true;
    TeachLevelCtrl* teach = TeachLevelCtrl::Instance();
    if (!teach) return;
    switch (TargetIndex) {
    case 0:
        teach->Teach2Show();
        break;
    case 1:
        teach->Teach3Show();
        break;
    case 2:
        teach->Teach4Show();
        break;
    default:
        break;
    }
}

}  // namespace game
