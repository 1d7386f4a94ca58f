/*
 * Writes the run's SaveData to its file on each pause notification and at quit, both through Save,
 * which first lets an optional hook bring the data up to date. At start, the key check comes
 * before the folder and file are touched: a fault halts the start and creates nothing.
 */
#include "game/framework/save/SaveManager.h"

#include "game/framework/core/StartUpHalt.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"

#include <utility>

namespace game {

namespace {
std::function<void(SaveData&)>& BeforeSave()
{
    // Built on first call, so a hook can be set even while other files' statics are still being
    // initialised.
    static std::function<void(SaveData&)> fill;
    return fill;
}
}  // namespace

void SaveManager::SetBeforeSave(std::function<void(SaveData&)> fill) { BeforeSave() = std::move(fill); }

bool SaveManager::Save()
{
    if (BeforeSave()) BeforeSave()(SaveData::Instance());
    return IOHelper::SetData(GameDefines::SAVEDATA_FILENAME(), SaveData::Instance());
}

void SaveManager::Awake()
{
    if (const auto fault = IOHelper::SaveKeyFault()) {
        StartUpHalt::Raise("the save cannot be written: " + *fault + ".");
        return;
    }
    IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    // The default is written and dropped: the run's save is read back from the file on first use.
    if (!IOHelper::IsFileExists(GameDefines::SAVEDATA_FILENAME()))
        IOHelper::SetData(GameDefines::SAVEDATA_FILENAME(), SaveData::GetDefaultSaveData());
}

void SaveManager::OnApplicationPause(bool /*paused*/) { Save(); }

void SaveManager::OnApplicationQuit() { Save(); }

}  // namespace game
