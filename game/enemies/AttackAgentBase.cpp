/*
 * Holds the timing and aiming checks that attack components build on. SetAttackData fills in the
 * numbers, CanAttack compares the game time with the last attack, and MarkAttackStart must be
 * called when an attack begins, or the gate stays open.
 */
#include "game/enemies/AttackAgentBase.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void AttackAgentBase::Awake()
{
    animator = GetComponentInChildren<engine::Animator>(true);
    lastAttackTime = -repeatAttackDelay;
}

// Moving the last attack back matters when the interval grows: from 0 to 3 seconds, an unchanged
// time of 0 would block the first attack until second 3. After a real attack the time is kept, so
// new data can't cut the wait to nothing.
void AttackAgentBase::SetAttackData(float m_Damage, float m_Span, float m_Range,
                                    const std::shared_ptr<SportPlayerInfo>& /*pInfo*/)
{
    damage = m_Damage;
    attackDistance = m_Range;
    repeatAttackDelay = m_Span;
    // The body's rows arrive after creation: the first attack stays allowed at once.
    if (!hasAttacked) lastAttackTime = -repeatAttackDelay;
}

void AttackAgentBase::MarkAttackStart()
{
    lastAttackTime = engine::Time::TimeSinceStart();
    hasAttacked = true;
}

// With an attack at 10 and a delay of 2, the time 12 is still refused and anything later passes.
bool AttackAgentBase::CanAttack() { return lastAttackTime + repeatAttackDelay < engine::Time::TimeSinceStart(); }

// Height counts in both distance and angle here. The angle is measured to either side, so 45
// covers a cone 90 degrees wide.
bool AttackAgentBase::IsWithinReach(const engine::Transform& target, float distance, float angle) const
{
    const engine::Transform* self = GetTransform();
    const engine::Vector3 offset = target.GetPosition() - self->GetPosition();
    return offset.Magnitude() <= distance && engine::Vector3::Angle(self->GetForward(), offset) <= angle;
}

bool AttackAgentBase::IsFacingFlat(const engine::Transform& target, float angle) const
{
    const engine::Transform* self = GetTransform();
    engine::Vector3 offset = target.GetPosition() - self->GetPosition();
    offset.y = 0.0f;
    return engine::Vector3::Angle(self->GetForward(), offset) <= angle;
}

}  // namespace game
