#include "game/combat/WeaponScript.h"

namespace game {

void WeaponScript::TakeDown() {}

}  // namespace game
