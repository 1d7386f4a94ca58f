#pragma once
#include "engine/core/Routine.h"

#include <filesystem>

namespace game {

class MediumManager;

// Loads every "*.png" of the folder as a gun icon named after the file (up to its first '.'), one file a frame,
// then sets IsLoadFinished. The folder is made when missing. Runs as a routine on the facade.
engine::Routine CreateSpriteDic(MediumManager& owner, std::filesystem::path path);

}  // namespace game
