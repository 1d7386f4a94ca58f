/*
 * Relays the battle scene's calls to the rig: the ammunition text and crosshair go through the
 * weapon holder, looking around through CameraControl on the same object, and the death through
 * PlayerDeathFlow, which Awake already asks for before PlayDeath needs it.
 */
#include "game/combat/WeaponController.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/combat/CameraControl.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/combat/WeaponManager.h"
#include "game/combat/WeaponScript.h"

namespace game {

void WeaponController::Awake() { PlayerDeathFlow::Ensure(*this); }

void WeaponController::SetAmmoText(engine::Text* text)
{
    if (weaponManager) weaponManager->bulletNumber = text;
}

void WeaponController::StopControl(bool battleEnded)
{
    // Comes before the holder check, so the view stops even on a rig without a weaponManager.
    if (auto* look = GetSceneObject()->GetComponent<CameraControl>()) look->SetEnabled(false);
    if (!weaponManager) return;
    if (weaponManager->nowSelectWeapon)
        if (auto* held = weaponManager->nowSelectWeapon->GetComponent<WeaponScript>()) held->SetEnabled(false);
    if (battleEnded && weaponManager->CrossHair) weaponManager->CrossHair->GetSceneObject()->SetActive(false);
}

void WeaponController::PlayDeath()
{
    if (PlayerDeathFlow* flow = PlayerDeathFlow::Ensure(*this)) flow->DeathAnim();
}

}  // namespace game
