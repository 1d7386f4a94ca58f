#pragma once
#include "engine/core/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Canvas;

/// Sets the scale factor of the root canvas on its object, so that a layout made for the reference resolution
/// fits every screen. Fields may be changed at run time; the scale follows in the same frame's Update, or at once
/// through Handle().
class CanvasScaler : public UIBehaviour
{
public:
    enum class ScaleMode
    {
        ConstantPixelSize,
        ScaleWithScreenSize,
        ConstantPhysicalSize
    };
    enum class ScreenMatchMode
    {
        MatchWidthOrHeight,  // blends between fitting the width (0) and the height (1), in log space
        Expand,              // the whole reference area stays visible
        Shrink               // the reference area covers the screen
    };
    enum class Unit
    {
        Centimeters,
        Millimeters,
        Inches,
        Points,
        Picas
    };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    float scaleFactor = 1.0f;  // ConstantPixelSize
    Vector2 referenceResolution{1920.0f, 1080.0f};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.0f;
    float referencePixelsPerUnit = 100.0f;
    Unit physicalUnit = Unit::Points;
    float fallbackScreenDPI = 96.0f;
    float defaultSpriteDPI = 96.0f;
    float dynamicPixelsPerUnit = 1.0f;  // world-space canvases

    /// The scale factor the current settings give for a screen of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
    /// Applies the settings to the canvas now.
    void Handle();

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

}  // namespace engine
