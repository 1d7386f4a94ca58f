#pragma once
#include "game/enemies/buffs/BuffBase.h"

namespace game {

// A kind with no behaviour of its own.
class FreezeBuff : public BuffBase
{
public:
    FreezeBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval)
        : BuffBase(host, kind, duration, interval, true)
    {}
};

}  // namespace game
