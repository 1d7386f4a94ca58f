#include "content/ContentParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Bursts.h"

namespace content {

// The menu scene's own panels: the home tab, the reward-card and box-opening panels and the rate prompt.
void RegisterMenuPanels()
{
    RegisterMenuBursts();
    RegisterLobbyPanels();
    RegisterMainContentPanel();
    RegisterGetRewardPanel();
    RegisterRatePanel();
    RegisterOpenBoxPanel();
    RegisterMissionPanel();
    RegisterStagePanel();
    RegisterShopPanel();
    RegisterPurchasePanel();
    RegisterLevelPermitPanel();
    RegisterSignInPanel();
    RegisterRotatePanel();
    RegisterLevelRewardPanel();
    RegisterFirstChargePanel();
}

}  // namespace content
