#pragma once

namespace game {

// Registers the bodies' skill actions with the state-machine runtime.
void RegisterSkillActions();

}  // namespace game
