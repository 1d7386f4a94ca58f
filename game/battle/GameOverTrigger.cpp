/*
 * Ends the battle as a win when a collider enters the trigger, unless no battle controller exists
 * or the battle is already finished.
 */
#include "game/battle/GameOverTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/InitGameManager.h"

namespace game {

void GameOverTrigger::OnTriggerEnter(engine::Collider& other)
{
    InitGameManager* controller = InitGameManager::Instance();
    if (!controller || controller->IsGameFinished) return;
    engine::Log::Info("游戏结束：" + other.GetSceneObject()->GetName());
    controller->Victory();
}

}  // namespace game
