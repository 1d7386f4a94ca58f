#pragma once

// The builders of the menu scene's own panels, called by RegisterMenuPanels.
namespace content {

void RegisterMainContentPanel();
// The mode lobbies and the leaderboard (LobbyPanels.cpp).
void RegisterLobbyPanels();
void RegisterGetRewardPanel();
void RegisterRatePanel();
void RegisterOpenBoxPanel();
void RegisterMissionPanel();
void RegisterStagePanel();
void RegisterShopPanel();
void RegisterPurchasePanel();
void RegisterLevelPermitPanel();
void RegisterSignInPanel();
void RegisterRotatePanel();
void RegisterLevelRewardPanel();
void RegisterFirstChargePanel();

}  // namespace content
