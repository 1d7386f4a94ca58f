#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/buffs/BuffBase.h"

namespace game {

class ZombieHealth;

// Heal over time on an AI body.
class AddHpBuff : public BuffBase
{
public:
    AddHpBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval, float healthPercent);

    float _healthPercent = 0.0f;
    engine::Ref<ZombieHealth> _zombieHealth;
    float _addHealthPerInterval = 0.0f;

    void OnAdd() override;
    void BuffLogic() override;
};

}  // namespace game
