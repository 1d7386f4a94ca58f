#include "content/ContentRegistry.h"

#include "content/ContentParts.h"

namespace content {

void RegisterContent()
{
    RegisterEffectClip();
    RegisterBgmClip();
    RegisterPlaceholderPanels();
    RegisterTipsPanel();
    RegisterPowerTipsPanel();
    RegisterLightTipsPanel();
    RegisterJuHuaPanel();
    RegisterLoadingPanel();
    RegisterCurrencyBursts();
    RegisterStartScene();
    RegisterLoadingScene();
    RegisterMenuScene();
    RegisterBattleGround();
}

}  // namespace content
