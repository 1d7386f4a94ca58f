/*
 * Runs the registration functions of the battle content in sequence; this function builds no scene
 * itself.
 */
#include "content/ContentParts.h"
#include "content/battle/BattleGround.h"

namespace content {

void RegisterBattleGround()
{
    RegisterGroundPlane();
    RegisterBattleStandIns();
    RegisterBattleScenes();
    RegisterTutorialScene();
    RegisterPickupTemplate();
    RegisterFightTipsPanel();
}

}  // namespace content
