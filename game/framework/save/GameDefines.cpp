/*
 * Builds both save paths afresh on each call, the file's from the folder's, so they stay together.
 */
#include "game/framework/save/GameDefines.h"

#include "engine/platform/DataPaths.h"

namespace game {

std::string GameDefines::SAVEDATA_DIRECTORY() { return engine::DataPaths::GetPersistentDataPath().string() + "/Data"; }

std::string GameDefines::SAVEDATA_FILENAME() { return SAVEDATA_DIRECTORY() + "/Save"; }

}  // namespace game
