#include "game/enemies/EffectAutoClose.h"

#include "engine/core/Object.h"
#include "game/framework/resources/SceneNodePool.h"

#include <algorithm>

namespace game {

void EffectAutoClose::OnEnable() { StartRoutine(CloseLater()); }

engine::Routine EffectAutoClose::CloseLater()
{
    co_await engine::WaitForSeconds(lifetime);
    // Asked only now: the pool files a copy it makes after the copy has woken.
    if (IsPooled())
        SceneNodePool::Instance()->CloseSceneNodeImmediately(GetSceneObject());
    else
        engine::Destroy(GetSceneObject());
}

bool EffectAutoClose::IsPooled() const
{
    const engine::SceneObject* self = GetSceneObject();
    for (const auto& [name, copies] : SceneNodePool::Instance()->ObjectPools)
        if (std::ranges::any_of(copies, [self](const auto& copy) { return copy.Get() == self; })) return true;
    return false;
}

}  // namespace game
