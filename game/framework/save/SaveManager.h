#pragma once
#include "engine/core/Behaviour.h"

#include <functional>

namespace game {

class SaveData;

// Decides when the save file is written. On an object of the first scene that lives for the run: when made it
// makes sure a save exists (the folder, and the default save on a first start); it writes the whole SaveData on
// every pause notification (pausing and resuming alike) and at quit.
class SaveManager final : public engine::Behaviour
{
public:
    // Writes SaveData::Instance() to the save file; false, with an error line, when the write failed (the file
    // then keeps its previous content). No other code writes the save file.
    static bool Save();
    // Run just before every write, to bring into the save what another subsystem keeps outside it; one at a time,
    // none when empty.
    static void SetBeforeSave(std::function<void(SaveData&)> fill);

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace game
