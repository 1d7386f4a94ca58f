/*
 * Clears IsUnlessZombie before asking for the scene change, so the flag does not outlive the
 * refused battle.
 */
#include "game/battle/LevelRefusal.h"

#include "game/battle/GameManager.h"
#include "game/framework/ui/UIManager.h"

namespace game {

void LevelRefusal::Start()
{
    GameManager::Instance()->IsUnlessZombie = false;
    UIManager::Instance()->LoadScene("界面");
}

}  // namespace game
