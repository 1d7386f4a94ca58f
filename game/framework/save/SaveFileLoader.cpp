#include "game/framework/save/SaveFileLoader.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/File.h"
#include "game/framework/core/StartUpHalt.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"

namespace game {

std::unique_ptr<SaveData> SaveFileLoader::Load(const std::string& fileName)
{
    // Without the key every good file would look damaged: leave the save and its backup alone and stop start-up.
    // The run goes on with a default save in memory only, which nothing can write.
    if (const auto fault = IOHelper::SaveKeyFault()) {
        StartUpHalt::Raise("the save cannot be read: " + *fault + ".");
        return std::make_unique<SaveData>(SaveData::GetDefaultSaveData());
    }
    IOReadResult<SaveData> read = IOHelper::GetData<SaveData>(fileName);
    if (read.value) return std::move(read.value);
    bool pathFree = true;
    if (read.failure == IOReadFailure::Missing)
        engine::Log::Error("The save is missing (" + read.message + ").");
    else
        pathFree = MoveAside(fileName, read.message);

    std::unique_ptr<SaveData> recovered = LoadBackup(fileName);
    if (recovered) {
        engine::Log::Error("The save was restored from its backup " + engine::File::BackupPath(fileName).string() +
                           "; changes since that write are lost.");
    } else {
        engine::Log::Error("There is no readable backup of the save; the game starts from the default save.");
        recovered = std::make_unique<SaveData>(SaveData::GetDefaultSaveData());
    }
    // Written at once, so that the next start finds a good file and a crash cannot lose the backup's progress;
    // not over a damaged file that could not be moved, which the write would turn into the backup.
    if (pathFree) IOHelper::SetData(fileName, *recovered);
    return recovered;
}

std::string SaveFileLoader::DamagedPath(const std::string& fileName)
{
    const std::string stem = fileName + ".damaged-" + engine::DateTime::Now().ToString("yyyyMMdd'-'HHmmss");
    std::string path = stem;
    for (int number = 2; engine::File::Exists(path); ++number)
        path = stem + "-" + std::to_string(number);
    return path;
}

std::unique_ptr<SaveData> SaveFileLoader::LoadBackup(const std::string& fileName)
{
    const std::string backup = engine::File::BackupPath(fileName).string();
    if (!IOHelper::IsFileExists(backup)) return nullptr;
    IOReadResult<SaveData> read = IOHelper::GetData<SaveData>(backup);
    // A damaged backup goes aside too: the next write would otherwise overwrite it.
    if (!read.value) MoveAside(backup, read.message);
    return std::move(read.value);
}

bool SaveFileLoader::MoveAside(const std::string& fileName, const std::string& reason)
{
    const std::string aside = DamagedPath(fileName);
    if (engine::File::Rename(fileName, aside)) {
        engine::Log::Error("The save cannot be read (" + reason + "); it was moved to " + aside + ".");
        return true;
    }
    engine::Log::Error("The save cannot be read (" + reason + ") nor moved aside; it is left in place.");
    return false;
}

}  // namespace game
