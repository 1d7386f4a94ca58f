/*
 * Runs the content builders one after another in a fixed order, which matters wherever two of them
 * register the same path.
 */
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
    RegisterSampleLevels();
    RegisterDevTestScenes();
    RegisterLoadingPanel();
    RegisterCurrencyBursts();
    RegisterMenuPanels();
    RegisterArsenalContent();
    RegisterGearContent();
    RegisterSkillContent();
    RegisterCombatContent();
    RegisterVehicleContent();
    RegisterBattleHudContent();
    RegisterSettingsContent();
    RegisterStartScene();
    RegisterLoadingScene();
    RegisterMenuScene();
    // Before the battle ground, whose stand-in bodies fill only the paths still empty.
    RegisterHealthBar();
    RegisterEnemyEffects();
    RegisterEnemyBodies();
    RegisterSoldierContent();
    RegisterBattleGround();
}

}  // namespace content
