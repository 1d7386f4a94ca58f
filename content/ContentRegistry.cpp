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
    RegisterPINGPanel();
    RegisterLoadingPanel();
    RegisterCurrencyBursts();
    RegisterCombatContent();
    RegisterStartScene();
    RegisterLoadingScene();
    RegisterMenuScene();
    RegisterBattleGround();
}

}  // namespace content
