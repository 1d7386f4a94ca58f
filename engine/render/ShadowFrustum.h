#pragma once
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"
#include "engine/ui/CameraView.h"

namespace engine {

/// The view of a directional light's shadow map: an orthographic box around a sphere holding the camera's view
/// from its near plane out to the shadow distance, seen along the light. The sphere does not change as the camera
/// turns, and the box moves in whole texels of the map, so shadow edges keep still while the camera moves.
class ShadowFrustum
{
public:
    /// How far behind the view's sphere, towards the light, casters still throw their shadow into it.
    static constexpr float CasterReach = 60.0f;

    /// World space to the light's clip space (-1..1 on every axis); `lightDirection` is where the light travels.
    static Matrix4x4 Fit(const CameraView& camera, Vector3 lightDirection, float distance, int resolution);
};

}  // namespace engine
