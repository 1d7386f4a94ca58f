#pragma once

namespace content {

// Registers every scene and template of the game with the engine's registries. Called once per process, before the
// first scene loads.
void RegisterContent();

}  // namespace content
