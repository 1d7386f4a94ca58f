#pragma once
#include "game/enemies/buffs/BuffBase.h"

namespace game {

// A burning area on the fire grenade's effect: every tick it sets alight each living body within reach.
class FireBombBuff : public BuffBase
{
public:
    static constexpr float Reach = 2.0f;
    static constexpr float BurnSeconds = 5.0f;
    static constexpr float BurnInterval = 0.2f;

    FireBombBuff(CustomEntityLogic* host, BuffKind kind, float duration, float damage, float interval, int targetLayers,
                 int uid);

    int _targetLayers = 0;
    int _uid = 0;
    float _damage = 0.0f;

    void BuffLogic() override;
};

}  // namespace game
