#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class InputField;
}

namespace game::devtools {

// The developer scene launcher: a build index typed in its field, loaded directly (no loading scene) as a team
// match with its generated players.
class testloadscene : public engine::Behaviour
{
public:
    engine::InputField* inputField = nullptr;
    int loadedAtlases = 0;

    void loadScene();

protected:
    void Start() override;
};

}  // namespace game::devtools
