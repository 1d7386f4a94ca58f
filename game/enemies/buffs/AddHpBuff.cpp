#include "game/enemies/buffs/AddHpBuff.h"

#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/buffs/CustomEntityLogic.h"

namespace game {

AddHpBuff::AddHpBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval, float healthPercent)
    : BuffBase(host, kind, duration, interval, true), _healthPercent(healthPercent)
{}

void AddHpBuff::OnAdd()
{
    BuffBase::OnAdd();
    MonsterAgent* agent = m_CustomEntityLogic->monsterAgent.Get();
    _zombieHealth = agent ? agent->Mhealth() : nullptr;
    if (!_zombieHealth) return;
    // Divided by the interval, so one tick of a short-interval heal fills the body.
    _addHealthPerInterval = _zombieHealth->MaxHealth() * _healthPercent * 0.01f / m_interval + 1.0f;
}

void AddHpBuff::BuffLogic()
{
    if (_zombieHealth) _zombieHealth->AddHealth(_addHealthPerInterval);
}

}  // namespace game
