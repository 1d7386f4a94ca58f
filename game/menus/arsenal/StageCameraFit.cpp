/*
 * Widens the camera's vertical field of view on screens narrower than the reference, so the same
 * width of the stage stays in view.
 */
#include "game/menus/arsenal/StageCameraFit.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <cmath>
#include <numbers>

namespace game {

float StageCameraFit::FieldOfViewFor(float wideFieldOfView, float referenceAspect, float aspect)
{
    // Written as a negation so that NaN is caught along with zero and negative aspects.
    if (!(aspect > 0.0f) || aspect >= referenceAspect) return wideFieldOfView;
    constexpr float toRadians = std::numbers::pi_v<float> / 180.0f;
    // For 60 degrees at half the reference aspect, tan 30° = 0.577 doubles to 1.155, giving about
    // 98 degrees.
    const float halfTan = std::tan(wideFieldOfView * 0.5f * toRadians) * referenceAspect / aspect;
    return 2.0f * std::atan(halfTan) / toRadians;
}

void StageCameraFit::LateUpdate()
{
    auto* camera = GetSceneObject()->GetComponent<engine::Camera>();
    const int height = engine::Screen::GetHeight();
    if (!camera || height <= 0) return;
    camera->fieldOfView =
        FieldOfViewFor(wideFieldOfView, referenceAspect, float(engine::Screen::GetWidth()) / float(height));
}

}  // namespace game
