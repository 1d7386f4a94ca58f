/*
 * Each tick draws a spot on a ring around the host, puts one minion there, marks it on the minimap
 * and scales it by the zombie mode's ratios. OnAdd must run before the first tick, because it
 * fetches those ratios and the body size that FindSpot tests with.
 */
#include "game/enemies/buffs/SummonBuff.h"

#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Physics.h"
#include "game/battle/EnemyDemo.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/framework/data/ZombieModeData.h"
#include "game/hud/minimap/MiniMapManager.h"

#include <cmath>

namespace game {

SummonBuff::SummonBuff(CustomEntityLogic* host, BuffKind kind, float duration, float interval,
                       std::shared_ptr<engine::Template> summonPrefab, float minDistance, float maxDistance)
    : BuffBase(host, kind, duration, interval, true), _summonPrefab(std::move(summonPrefab)), _minDistance(minDistance),
      _maxDistance(maxDistance)
{}

void SummonBuff::OnAdd()
{
    BuffBase::OnAdd();
    if (EnemyDemo* spawner = EnemyDemo::Instance()) _zombieModeData = spawner->zombieModeData;
    // The free-spot test sizes its capsule by the minion's own agent.
    const engine::SceneObject* prototype = _summonPrefab ? _summonPrefab->GetPrototype() : nullptr;
    // Read from the prototype, so nothing is instantiated just to measure it. A template without
    // an agent keeps the defaults, height 2 and radius 0.5.
    if (const auto* agent = prototype ? prototype->GetComponent<engine::NavMeshAgent>() : nullptr) {
        agentHeight = agent->height;
        agentRadius = agent->radius;
    }
}

engine::Vector2 SummonBuff::ReturnCircleRandom(float min, float max)
{
    // The square root evens out the density, since outer circles hold more area than inner ones.
    // For a ring from 2 to 4, a random value of 0.5 gives sqrt(4 + 0.5 * 12), about 3.16 and not
    // 3.
    const float r = std::sqrt(min * min + engine::Random::Value() * (max * max - min * min));
    const float angle = engine::Random::Range(0.0f, 2.0f * engine::Mathf::PI);
    return {r * std::cos(angle), r * std::sin(angle)};
}

engine::Vector2 SummonBuff::FindSpot(engine::Vector3 centre) const
{
    // Floor is left out of the mask, otherwise the ground itself could count as an obstacle at
    // each spot.
    const int layers = ~engine::LayerMask::GetMask({"Floor"});
    for (int test = 0; test < FreeSpotTests; ++test) {
        const engine::Vector2 offset = ReturnCircleRandom(_minDistance, _maxDistance);
        const engine::Vector3 foot(centre.x + offset.x, 0.0f, centre.z + offset.y);
        if (engine::Physics::OverlapCapsule(foot, foot + engine::Vector3(0.0f, agentHeight, 0.0f), agentRadius, layers)
                .empty())
            return offset;
    }
    return ReturnCircleRandom(_minDistance, _maxDistance);  // crowded: the next spot untested
}

void SummonBuff::BuffLogic()
{
    if (!_summonPrefab) return;
    const engine::Vector3 centre = m_CustomEntityLogic->GetTransform()->GetPosition();
    const engine::Vector2 offset = FindSpot(centre);
    engine::SceneObject* minion =
        engine::Instantiate(*_summonPrefab, engine::Vector3(centre.x + offset.x, centre.y, centre.z + offset.y),
                            engine::Quaternion::Identity());
    MiniMapManager::Mark(minion->GetTransform(), false);
    auto* agent = minion->GetComponent<MonsterAgent>();
    if (!agent) return;
    // With no spawner there is no mode data, and both ratios fall back to 1.
    agent->SetData(_zombieModeData ? _zombieModeData->HpRadio : 1.0f,
                   _zombieModeData ? _zombieModeData->DmgRadio : 1.0f);
    agent->IsSummer = true;
}

}  // namespace game
