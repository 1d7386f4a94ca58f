#include "game/framework/ui/widgets/WaitDestroy.h"

#include "engine/core/Object.h"

namespace game {

void WaitDestroy::Start() { StartRoutine(DestroyAfterDelay()); }

engine::Routine WaitDestroy::DestroyAfterDelay()
{
    co_await engine::WaitForSeconds(DestroyTime);  // scaled: a paused game keeps the object
    engine::Destroy(GetSceneObject());
}

}  // namespace game
