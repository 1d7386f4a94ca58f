#include "content/ContentParts.h"
#include "content/battle/BattleGround.h"

namespace content {

void RegisterBattleGround()
{
    RegisterGroundPlane();
    RegisterBattleStandIns();
    RegisterBattleScenes();
    RegisterFightTipsPanel();
}

}  // namespace content
