#pragma once
#include "engine/core/Ref.h"
#include "game/enemies/buffs/BuffBase.h"

namespace engine {
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class HealthManager;

// A burn: damage per tick credited to an attacker, with flames on the burning object.
class ReduceHpBuff : public BuffBase
{
public:
    static constexpr const char* FlamePath = "Prefabs/Particle/火焰";
    static constexpr float BotFlameScale = 2.628573f;

    ReduceHpBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval, float damage, bool additivity,
                 int uid);

    int UID = 0;
    float _damage = 0.0f;
    engine::Ref<HealthManager> _Health;
    engine::Ref<engine::SkinnedMeshRenderer> _skin;
    float _addHealthPerInterval = 0.0f;

    void OnAdd() override;
    void BuffLogic() override;

private:
    void LightBody(bool isBot);
    static void AddFlame(engine::Transform* parent, float scaleDivisor);
};

}  // namespace game
