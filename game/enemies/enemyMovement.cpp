/*
 * Switches the proxy between walking agent and standing obstacle each frame, by its distance to
 * the player.
 */
#include "game/enemies/enemyMovement.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace game {

void enemyMovement::Start()
{
    if (proxy) {
        agent = proxy->GetSceneObject()->GetComponent<engine::NavMeshAgent>();
        obstacle = proxy->GetSceneObject()->GetComponent<engine::NavMeshObstacle>();
    }
    if (auto* found = engine::SceneObject::FindWithTag("Player")) player = found->GetTransform();
}

void enemyMovement::Update()
{
    // The player is looked up only in Start, so without one the proxy keeps its present state.
    if (!proxy || !player || !agent) return;
    const float stop = agent->stoppingDistance;
    const bool near = (proxy->GetPosition() - player->GetPosition()).SqrMagnitude() < stop * stop;
    // Whichever component is on goes off before the other comes on, so the body is never agent and
    // obstacle at once. With a stopping distance of 2, a gap of 1.5 compares 2.25 with 4 and
    // counts as near.
    if (near) {
        agent->SetEnabled(false);
        if (obstacle) obstacle->SetEnabled(true);
    } else {
        if (obstacle) obstacle->SetEnabled(false);
        agent->SetEnabled(true);
    }
}

}  // namespace game
