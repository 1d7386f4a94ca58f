#pragma once
#include "engine/core/Routine.h"

namespace game::devtools {

// Registers every sprite atlas with the facade as the loading screen does, one a frame, counting them into
// `loaded`. Atlases already registered (a test scene entered after start-up) are counted, not added again.
engine::Routine LoadSpriteAtlases(int& loaded);

}  // namespace game::devtools
