#pragma once

namespace content {

// The shooting range: a floor, cover and a wall with the player rig standing at the origin, for trying the rig
// outside a battle ("--scene CombatRange").
void BuildCombatRange();

}  // namespace content
