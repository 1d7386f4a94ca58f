/*
 * Passes each entry on to the battle's controller; with no controller, or once the game is
 * finished, the entry is dropped before it is logged.
 */
#include "game/battle/WarningTrigger.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/battle/InitGameManager.h"

namespace game {

void WarningTrigger::OnTriggerEnter(engine::Collider& other)
{
    InitGameManager* controller = InitGameManager::Instance();
    if (!controller || controller->IsGameFinished) return;
    engine::Log::Info("触发警告：" + other.GetSceneObject()->GetName());
    controller->PlayWarningTip();
}

}  // namespace game
