#pragma once

// The builders of the arsenal's panels, called by RegisterArsenalContent.
namespace content {

void RegisterWeaponPanel();
void RegisterWeaponRewardPanel();
void RegisterWeaponStore();
void RegisterWeapon3DTemplates();  // "Prefabs/3DWeapon/<GunName>" for every gun of the table

}  // namespace content
