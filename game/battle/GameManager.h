#pragma once
#include "game/framework/core/MonoSingleton.h"

#include <string>

namespace game {

// The run-long battle state. So far it holds what a scene change records; the mode flags, match goal, clock,
// roster and currency changes come with the battle flow.
class GameManager : public MonoSingleton<GameManager>
{
public:
    bool IsStart = false;  // the battle has started (the spawner and every AI body wait for it)
    // The target of the scene change under way: a name, or (when empty) a build index.
    std::string LoadingSceneName;
    int LoadingSceneIndex = 0;
};

}  // namespace game
