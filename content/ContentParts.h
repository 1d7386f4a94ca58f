#pragma once

// The builders of the game's content, one file each, called by RegisterContent.
namespace content {

void RegisterEffectClip();
void RegisterBgmClip();
void RegisterPlaceholderPanels();
void RegisterTipsPanel();
void RegisterPowerTipsPanel();
void RegisterLightTipsPanel();
void RegisterJuHuaPanel();
void RegisterPINGPanel();
void RegisterSampleLevels();
void RegisterDevTestScenes();
void RegisterLoadingPanel();
void RegisterStartScene();
void RegisterLoadingScene();
void RegisterMenuScene();
void RegisterCurrencyBursts();
void RegisterMenuPanels();
void RegisterSettingsContent();
void RegisterCombatContent();
void RegisterVehicleContent();  // the car, the gunboats and their scenes
void RegisterSkillContent();  // grenades, throwables' effects, flames, the skill bar
void RegisterBattleHudContent();
void RegisterArsenalContent();
void RegisterGearContent();  // equipment, skill and profile panels
// Last: its stand-ins fill only what no other part registered.
void RegisterHealthBar();
void RegisterEnemyEffects();
void RegisterEnemyBodies();
void RegisterSoldierContent();  // the state-graph soldiers and their ground
void RegisterBattleGround();

}  // namespace content
