/*
 * Listens from waking for the particle system's stop message, then closes its own object through
 * SceneNodePool.
 */
#include "game/hud/ParticleRecyle.h"

#include "game/framework/resources/SceneNodePool.h"

namespace game {

void ParticleRecyle::Awake()
{
    RegisterMessage("OnParticleSystemStopped", [this](const engine::MessageArg&) {
        SceneNodePool::Instance()->CloseSceneNodeImmediately(GetSceneObject());
    });
}

}  // namespace game
