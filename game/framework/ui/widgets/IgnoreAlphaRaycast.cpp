/*
 * Hands the alpha limit to the image once in Start; the image does the hit testing from then on,
 * so a missing image is only logged and nothing else changes.
 */
#include "game/framework/ui/widgets/IgnoreAlphaRaycast.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void IgnoreAlphaRaycast::Start()
{
    auto* image = GetComponent<engine::Image>();
    if (!image) {
        engine::Log::Error("IgnoreAlphaRaycast on '" + GetSceneObject()->GetName() +
                           "' has no image; clicks keep "
                           "hitting the whole rect.");
        return;
    }
    image->alphaHitTestMinimumThreshold = MinimumAlpha;
}

}  // namespace game
