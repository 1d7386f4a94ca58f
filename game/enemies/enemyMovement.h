#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"

namespace game {

// A body that follows the player: near the player it stands as an obstacle, farther away it walks. Whatever
// drives the agent sets its destination.
class enemyMovement final : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> model;
    engine::Ref<engine::Transform> proxy;  // carries the agent and the obstacle
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    engine::Vector3 lastPosition;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
