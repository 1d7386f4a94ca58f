#include "game/enemies/EffectAutoClose.h"

#include "engine/core/Object.h"
#include "game/framework/resources/SceneNodePool.h"

namespace game {

void EffectAutoClose::OnEnable()
{
    if (pooled)
        SceneNodePool::Instance()->CloseSceneNodeDelay(GetSceneObject(), lifetime);
    else
        engine::Destroy(GetSceneObject(), lifetime);
}

}  // namespace game
