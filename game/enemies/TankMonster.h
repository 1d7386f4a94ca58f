#pragma once
#include "game/enemies/MonsterAgent.h"

namespace game {

// The tank zombie's controller: a MonsterAgent with nothing of its own.
class TankMonster final : public MonsterAgent
{};

}  // namespace game
