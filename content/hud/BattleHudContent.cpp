/*
 * Single entry point for the battle HUD's templates and panels, which calls the register function
 * of each in turn.
 */
#include "content/ContentParts.h"
#include "content/hud/HudContent.h"

namespace content {

void RegisterBattleHudContent()
{
    RegisterBattleHUDTemplate();
    RegisterTouchHUDTemplate();
    RegisterMiniMapMarkers();
    RegisterShootTextTemplates();
    RegisterReadyPanel();
    RegisterQuitTipsPanel();
    RegisterCompletePanel();
    RegisterMutilInfoPanel();
    RegisterResultPanelPreviewScene();
}

}  // namespace content
