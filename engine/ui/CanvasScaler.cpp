/*
 * Works out a scale factor from the chosen mode and pushes it to the canvas on the same object.
 * Handle does this on enabling and again on each Update, so changes of settings or screen size are
 * picked up without notification. Disabling puts the scale back to 1.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <cmath>

namespace engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const
{
    switch (uiScaleMode) {
    case ScaleMode::ConstantPixelSize:
        return scaleFactor;
    case ScaleMode::ScaleWithScreenSize: {
        // Keeps zero or negative sizes away from the divisions and logarithms below.
        if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f ||
            screenSize.y <= 0.0f)
            return 1.0f;
        const float widthRatio = screenSize.x / referenceResolution.x;
        const float heightRatio = screenSize.y / referenceResolution.y;
        switch (screenMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // Blending the logarithms keeps a 50% match symmetric between doubling and halving.
            const float logWidth = std::log2(widthRatio);
            const float logHeight = std::log2(heightRatio);
            // With a width ratio of 2, a height ratio of 0.5 and a match of 0.5, the logarithms 1
            // and -1 blend to 0 and the scale is 1; a plain average would give 1.25.
            return std::pow(2.0f, Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight));
        }
        case ScreenMatchMode::Expand:
            // For a 3840x1080 screen and a 1920x1080 reference the ratios are 2 and 1: Expand
            // takes 1, Shrink takes 2.
            return Mathf::Min(widthRatio, heightRatio);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(widthRatio, heightRatio);
        }
        return 1.0f;
    }
    case ScaleMode::ConstantPhysicalSize: {
        float targetDpi = 72.0f;
        switch (physicalUnit) {
        case Unit::Centimeters:
            targetDpi = 2.54f;
            break;
        case Unit::Millimeters:
            targetDpi = 25.4f;
            break;
        case Unit::Inches:
            targetDpi = 1.0f;
            break;
        case Unit::Points:
            targetDpi = 72.0f;
            break;
        case Unit::Picas:
            targetDpi = 6.0f;
            break;
        }
        // Headless and desktop builds know no screen density: the fallback stands in for it.
        return fallbackScreenDPI / targetDpi * (targetDpi / defaultSpriteDPI);
    }
    }
    return 1.0f;
}

void CanvasScaler::Handle()
{
    Canvas* canvas = GetComponent<Canvas>();
    // A nested canvas is left alone, so a scaler on one has no effect.
    if (!canvas || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) return;
    canvas->referencePixelsPerUnit = referencePixelsPerUnit;
    // World-space canvases bypass the scale mode and the pixel size altogether.
    if (canvas->renderMode == RenderMode::WorldSpace) {
        canvas->SetScaleFactor(dynamicPixelsPerUnit);
        return;
    }
    canvas->SetScaleFactor(ComputeScaleFactor(canvas->GetPixelSize()));
}

void CanvasScaler::OnEnable() { Handle(); }

void CanvasScaler::Update() { Handle(); }

void CanvasScaler::OnDisable()
{
    if (Canvas* canvas = GetComponent<Canvas>()) canvas->SetScaleFactor(1.0f);
}

}  // namespace engine
