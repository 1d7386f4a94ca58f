/*
 * Starts a chosen scene as a multiplayer match, for which it prepares the state itself. Start
 * begins loading the sprite atlases; loadScene reads the typed index, checks it, sets up the match
 * and then requests the scene.
 */
#include "game/devtools/tests/testloadscene.h"

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/InputField.h"
#include "game/battle/GameManager.h"
#include "game/devtools/tests/AtlasLoading.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

namespace game::devtools {

void testloadscene::Start() { StartRoutine(LoadSpriteAtlases(loadedAtlases)); }

void testloadscene::loadScene()
{
    // A missing field and text that isn't a number both end as an empty value, which the check
    // below refuses before any match state has changed.
    const auto index = inputField ? engine::format::ParseInt(inputField->GetText()) : std::nullopt;
    auto& scenes = engine::Engine::Current().GetSceneManager();
    // A typed index that is not in the build would end the run; it is refused instead.
    if (!index || !engine::SceneRegistry::FindByIndex(*index)) {
        engine::Log::Error("testloadscene: no scene at build index '" + (inputField ? inputField->GetText() : "") +
                           "'");
        return;
    }
    // The match, its players and the mode are set before the scene is requested, so they are in
    // place when it loads.
    GameManager* game = GameManager::Instance();
    game->RankMatchStart();
    game->SetRankMatchPlayersInfos();
    SaveData::Instance().GameEnum = static_cast<int>(GameEnum::MULTIPLAY_MODE);
    scenes.LoadScene(*index);
}

}  // namespace game::devtools
