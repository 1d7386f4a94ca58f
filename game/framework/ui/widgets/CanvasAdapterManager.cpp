/*
 * Picks the canvas scaler's match once in Start from the canvas's own width and height, so a later
 * change of shape has no effect.
 */
#include "game/framework/ui/widgets/CanvasAdapterManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace game {

void CanvasAdapterManager::Start()
{
    scaler = GetComponent<engine::CanvasScaler>();
    const auto* rect = GetComponent<engine::RectTransform>();
    if (!scaler || !rect) {
        engine::Log::Error("CanvasAdapterManager on '" + GetSceneObject()->GetName() +
                           "' needs a canvas scaler and a rect; the canvas keeps its match.");
        return;
    }
    const engine::Rect area = rect->GetRect();
    const bool wide = area.width / area.height > WideAspect;
    // With LongIsOne set, 2400 by 1080 (2.22) gives 1 and 1024 by 768 (1.33) gives 0; without it
    // the two swap.
    scaler->matchWidthOrHeight = wide == LongIsOne ? 1.0f : 0.0f;
}

}  // namespace game
