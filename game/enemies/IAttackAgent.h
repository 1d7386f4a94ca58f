#pragma once
#include <memory>

namespace engine {
class Transform;
}

namespace game {

class SportPlayerInfo;

// The one attack every AI body carries: its controller configures it once and starts attacks on the current target
// without knowing which kind of attack it is.
class IAttackAgent
{
public:
    virtual ~IAttackAgent() = default;

    // pInfo is the bot's participant record; none for monsters and record-less bots.
    virtual void SetAttackData(float m_Damage, float m_Span, float m_Range,
                               const std::shared_ptr<SportPlayerInfo>& pInfo) = 0;
    // How near the target must be; the trees' distance checks read it.
    virtual float AttackDistance() = 0;
    // The repeat interval has passed.
    virtual bool CanAttack() = 0;
    virtual float AttackAngle() = 0;
    virtual void Attack(engine::Transform* target) = 0;
};

}  // namespace game
