#pragma once
#include <string_view>

// The builders of the arsenal's panels, called by RegisterArsenalContent.
namespace content {

// The template of one tattoo entry (game::PaintItem), for the arsenal's list and the reward views' tattoo cards.
inline constexpr std::string_view PaintItemPath = "Prefabs/UI/Item/PaintItem";

void RegisterWeaponPanel();
void RegisterWeaponRewardPanel();
void RegisterWeaponStore();
void RegisterWeapon3DTemplates();
void RegisterPaintItem();
// The menu scene's soldier on the pedestal with the guns he can hold and his backdrops (game::PlayerModelCtrl).
void BuildMenuPlayerModel();  // "Prefabs/3DWeapon/<GunName>" for every gun of the table

}  // namespace content
