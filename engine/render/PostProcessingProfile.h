/*
 * Holds plain values with every effect off by default; PostProcessingBehaviour reads them on each
 * pass and turns them into material properties.
 */
#pragma once

namespace engine {

/// The settings of the post-processing stack, as the graphics options edit them: copy a model's settings,
/// change a value and write them back.
class PostProcessingProfile
{
public:
    struct Antialiasing
    {
        enum class Method
        {
            Fxaa,
            Taa
        };
        bool enabled = false;
        Method method = Method::Fxaa;
    };
    struct AmbientOcclusion
    {
        // The enumerators' values are themselves the numbers handed to the shader, so Medium means
        // 10; changing a value changes the drawing.
        enum class SampleCount
        {
            Lowest = 3,
            Low = 6,
            Medium = 10,
            High = 16
        };
        bool enabled = false;
        SampleCount sampleCount = SampleCount::Medium;
        float intensity = 1.0f;
    };
    struct ScreenSpaceReflection
    {
        // High is drawn with 16 reflection steps, Low with 8.
        enum class Quality
        {
            High,
            Low
        };
        bool enabled = false;
        Quality reflectionQuality = Quality::Low;
    };
    struct DepthOfField
    {
        bool enabled = false;
        float focusDistance = 10.0f;
    };
    struct MotionBlur
    {
        bool enabled = false;
        // In degrees, clamped to 0..360 when read and divided by 360, so 270 becomes a blur amount
        // of 0.75.
        float shutterAngle = 270.0f;
    };
    struct Bloom
    {
        bool enabled = false;
        float intensity = 0.5f;
        float threshold = 0.8f;
    };
    struct ChromaticAberration
    {
        bool enabled = false;
        float intensity = 0.5f;
    };
    struct Vignette
    {
        bool enabled = false;
        float intensity = 0.45f;
    };

    // An effect's other values may be set while it is off; they are kept for when it is enabled.
    Antialiasing antialiasing;
    AmbientOcclusion ambientOcclusion;
    ScreenSpaceReflection screenSpaceReflection;
    DepthOfField depthOfField;
    MotionBlur motionBlur;
    Bloom bloom;
    ChromaticAberration chromaticAberration;
    Vignette vignette;
};

}  // namespace engine
