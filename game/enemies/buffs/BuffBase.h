#pragma once
#include "game/enemies/buffs/BuffKind.h"

namespace game {

class CustomEntityLogic;

// A timed effect on one object. It ticks at its first update and then whenever a full interval has passed, and
// leaves its host on the first update at which its lifetime has run out (that update's tick still happens).
class BuffBase
{
public:
    BuffBase(CustomEntityLogic* host, BuffKind kind, float duration, float interval, bool additivity);
    virtual ~BuffBase() = default;
    BuffBase(const BuffBase&) = delete;
    BuffBase& operator=(const BuffBase&) = delete;

    CustomEntityLogic* m_CustomEntityLogic = nullptr;
    BuffKind m_BuffKind;
    float m_duration = 0.0f;
    float m_interval = 0.0f;
    bool m_additivity = true;
    float timerDuration = 0.0f;
    float timerInterval = 0.0f;

    virtual void OnAdd();
    virtual void OnUpdate();
    virtual void BuffLogic() {}
    virtual void OnRemove() {}
    // A non-additive buff hit again: its lifetime restarts, its tick phase runs on.
    virtual void Reset();
};

}  // namespace game
