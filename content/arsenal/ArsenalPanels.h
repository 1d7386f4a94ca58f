#pragma once

// The builders of the arsenal's panels, called by RegisterArsenalContent.
namespace content {

void RegisterWeaponPanel();
void RegisterWeaponRewardPanel();
void RegisterWeaponStore();

}  // namespace content
