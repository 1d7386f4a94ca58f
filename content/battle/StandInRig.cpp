/*
 * Opens the ready panel, locks control and starts a one-second routine that begins the battle and
 * unlocks control.
 */
#include "content/battle/StandInRig.h"

#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/ui/UIManager.h"

namespace content {

void StandInRig::Start()
{
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIReadyPanel);
    if (game::InitGameManager* controller = game::InitGameManager::Instance()) controller->DisableOperate();
    StartRoutine(CloseCountdown());
}

engine::Routine StandInRig::CloseCountdown()
{
    co_await engine::WaitForSeconds(1.0f);
    game::GameManager* manager = game::GameManager::Instance();
    // Something else may have started the battle during the wait; then its state and the controls
    // are left alone.
    if (manager->IsStart) co_return;
    manager->IsStart = true;
    if (game::InitGameManager* controller = game::InitGameManager::Instance()) controller->EnableOperate();
}

}  // namespace content
