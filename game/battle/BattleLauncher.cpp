/*
 * Checks each frame until the menu scene is active and loading has finished, then starts the
 * request once and destroys its object, whether or not the start succeeded.
 */
#include "game/battle/BattleLauncher.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "game/framework/state/MediumManager.h"

namespace game {

void BattleLauncher::Update()
{
    engine::SceneManager& scenes = engine::Engine::Current().GetSceneManager();
    if (scenes.GetActiveScene().GetName() != "界面") return;
    MediumManager* medium = MediumManager::Instance();
    if (!medium->IsLoadFinished) return;
    BattleEntry::Start(request);
    engine::Destroy(GetSceneObject());
}

}  // namespace game
