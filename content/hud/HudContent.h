#pragma once

// The battle screen's templates: the HUD, the touch controls and the battle's panels.
namespace content {

void RegisterBattleHUDTemplate();
void RegisterTouchHUDTemplate();
void RegisterMiniMapMarkers();
void RegisterShootTextTemplates();
void RegisterReadyPanel();
void RegisterQuitTipsPanel();
void RegisterCompletePanel();
void RegisterMutilInfoPanel();
void RegisterResultPanelPreviewScene();

}  // namespace content
