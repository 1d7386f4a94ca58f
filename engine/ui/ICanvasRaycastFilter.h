#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/CameraView.h"

namespace engine {

/// A component that can refuse pointer hits on its object's graphic and on everything below it (masks) or on its
/// own graphic only (an image's alpha test).
class ICanvasRaycastFilter
{
public:
    virtual ~ICanvasRaycastFilter() = default;
    /// `camera` is none for overlay canvases.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const = 0;
};

}  // namespace engine
