/*
 * Puts the light on the first corner, then loops a path tween over the square.
 */
#include "game/framework/ui/SquareLap.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

#include <vector>

namespace game {

engine::Tween SquareLap(engine::Transform* light, float h, float seconds)
{
    if (!light) return engine::Tween();
    // The first corner is repeated at the end, so the lap closes and the restart makes no jump.
    std::vector<engine::Vector3> corners = {{h, h, 0.0f}, {-h, h, 0.0f}, {-h, -h, 0.0f}, {h, -h, 0.0f}, {h, h, 0.0f}};
    light->SetLocalPosition(corners.front());
    return engine::TweenLocalPath(light, std::move(corners), seconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

}  // namespace game
