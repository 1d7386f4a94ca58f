#pragma once

namespace game {

// Makes the game's tree tasks known to the tree runtime by the names the tree assets use (the distance condition
// replaces the runtime's own). Called once before any body loads its trees; calling it again changes nothing.
void RegisterEnemyTasks();

}  // namespace game
