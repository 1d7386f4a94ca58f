/*
 * Keeps the clock of a timed effect: adding it primes the timers, then each update may tick, and
 * either asks the host to drop the buff or ages it by the frame time.
 */
#include "game/enemies/buffs/BuffBase.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "game/enemies/buffs/CustomEntityLogic.h"

#include <string>

namespace game {

BuffBase::BuffBase(CustomEntityLogic* host, BuffKind kind, float duration, float interval, bool additivity)
    : m_CustomEntityLogic(host), m_BuffKind(kind), m_duration(duration), m_interval(interval), m_additivity(additivity)
{}

void BuffBase::OnAdd()
{
    timerDuration = 0.0f;
    // Starting with a full interval makes the first update tick at once.
    timerInterval = m_interval;
}

void BuffBase::OnUpdate()
{
    if (timerInterval >= m_interval) {
        BuffLogic();
        // Time past the interval is dropped, not carried over: with an interval of 0.2 and frames
        // of 0.15 s, ticks come 0.3 s apart.
        timerInterval = 0.0f;
    }
    timerInterval += engine::Time::DeltaTime();
    if (timerDuration >= m_duration) {
        m_CustomEntityLogic->RemoveBuff(this);
        return;  // this buff no longer exists
    }
    timerDuration += engine::Time::DeltaTime();
}

void BuffBase::Reset()
{
    engine::Log::Info(m_CustomEntityLogic->GetSceneObject()->GetName() + "的" + std::string(BuffKindName(m_BuffKind)) +
                      "刷新");
    timerDuration = 0.0f;
}

}  // namespace game
