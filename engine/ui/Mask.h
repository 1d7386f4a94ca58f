#pragma once
#include "engine/core/Vector4.h"
#include "engine/ui/ICanvasRaycastFilter.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

/// Shows the children of its object only where the graphic on its object draws (through the stencil buffer), and
/// lets pointer events reach them only inside its rect.
class Mask : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    bool showMaskGraphic = true;  // false: the graphic only cuts, it is not seen

    bool IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const override;
};

/// Clips its children to its rect (less padding) without a stencil, and lets pointer events reach them only there.
class RectMask2D : public UIBehaviour, public ICanvasRaycastFilter
{
public:
    Vector4 padding;  // canvas units inwards from (left, bottom, right, top)

    bool IsRaycastLocationValid(Vector2 screenPoint, const CameraView* camera) const override;
};

}  // namespace engine
