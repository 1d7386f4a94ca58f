#pragma once

// The builders of the menu scene's own panels, called by RegisterMenuPanels.
namespace content {

void RegisterMainContentPanel();
void RegisterGetRewardPanel();
void RegisterRatePanel();
void RegisterOpenBoxPanel();
void RegisterMissionPanel();
void RegisterStagePanel();
void RegisterMatchPanel();
void RegisterShopPanel();
void RegisterPurchasePanel();
void RegisterRankPanel();
void RegisterLevelPermitPanel();
void RegisterSignInPanel();

}  // namespace content
