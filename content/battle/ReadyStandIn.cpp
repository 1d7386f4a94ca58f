/*
 * Waits a frame, then looks at which ready panel is open. A real one ends the routine; otherwise
 * control is locked for a second before the battle is marked as started and control returned.
 */
#include "content/battle/ReadyStandIn.h"

#include "content/panels/PlaceholderPanel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/ui/UIManager.h"

namespace content {

void ReadyStandIn::Start() { StartRoutine(CountDown()); }

engine::Routine ReadyStandIn::CountDown()
{
    co_await engine::NextFrame();  // the rig opens the countdown before its first frame
    game::UIBase* ready = game::UIManager::Instance()->GetUI(game::UIPanelType::UIReadyPanel);
    // No panel at all counts like a placeholder, so the battle still starts.
    if (ready && !dynamic_cast<PlaceholderPanel*>(ready)) co_return;
    if (game::InitGameManager* controller = game::InitGameManager::Instance()) controller->DisableOperate();
    co_await engine::WaitForSeconds(1.0f);
    game::GameManager::Instance()->IsStart = true;
    if (game::InitGameManager* controller = game::InitGameManager::Instance()) controller->EnableOperate();
}

}  // namespace content
