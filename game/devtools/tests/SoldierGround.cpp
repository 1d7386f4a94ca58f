#include "game/devtools/tests/SoldierGround.h"

#include "engine/core/Find.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/InitGameManager.h"
#include "game/enemies/stategraph/StateController.h"

namespace game::devtools {

void SoldierGround::Start() { StartRoutine(CountSoldiers()); }

engine::Routine SoldierGround::CountSoldiers()
{
    // The battle screen sets the total it knows of (none: there is no spawner) in its Start, a frame after ours.
    co_await engine::NextFrame();
    const InitGameManager* battle = InitGameManager::Instance();
    if (!battle || !battle->battleData) co_return;
    battle->battleData->SetTotalCount(int(engine::FindObjectsOfType<stategraph::StateController>().size()));
}

}  // namespace game::devtools
