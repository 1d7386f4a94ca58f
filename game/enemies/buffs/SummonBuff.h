#pragma once
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "game/enemies/buffs/BuffBase.h"

#include <memory>

namespace engine {
class Template;
}

namespace game {

class ZombieModeData;

// Makes minions around its host, on a ring, each at a spot the template's body fits when one is found.
class SummonBuff : public BuffBase
{
public:
    static constexpr int FreeSpotTests = 11;

    SummonBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval,
               std::shared_ptr<engine::Template> summonPrefab, float minDistance, float maxDistance);

    std::shared_ptr<engine::Template> _summonPrefab;
    float _minDistance = 0.0f;
    float _maxDistance = 0.0f;
    std::shared_ptr<ZombieModeData> _zombieModeData;
    float agentHeight = 2.0f;  // the minion's body, for the free-spot test
    float agentRadius = 0.5f;

    void OnAdd() override;
    void BuffLogic() override;

    // A point spread uniformly over the ring's area, as (x, z).
    static engine::Vector2 ReturnCircleRandom(float min, float max);

private:
    engine::Vector2 FindSpot(engine::Vector3 centre) const;
};

}  // namespace game
