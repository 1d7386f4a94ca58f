#pragma once
#include "engine/core/Color.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

/// An old television: barrel distortion, noise and scan lines. Part of the night-vision look.
class AnalogTvEffect final : public ImageEffect
{
public:
    bool grayscale = false;
    float noiseIntensity = 0.5f;      // 0..1
    float scanlinesIntensity = 2.0f;  // 0..4
    int scanlinesCount = 768;
    float scanlinesOffset = 0.0f;
    float distortion = 0.2f;  // barrel (> 0) or pincushion (< 0)
    float cubicDistortion = 0.6f;
    float scale = 0.8f;  // zoom that keeps the distorted edges on screen

    const Material* GetPassMaterial(const Camera& camera) override;

private:
    std::shared_ptr<Material> material;
};

enum class WhiteBalanceMode
{
    Simple,   // a white point
    Complex,  // a colour temperature and a green-magenta tint
};

/// Shifts the colours so that `white` reads as neutral grey; the other part of the night-vision look.
class WhiteBalanceEffect final : public ImageEffect
{
public:
    WhiteBalanceMode mode = WhiteBalanceMode::Complex;
    Color white{0.5f, 0.5f, 0.5f, 1.0f};  // Simple
    float temperature = 0.0f;             // Complex: -100 (blue) .. 100 (yellow)
    float tint = 0.0f;                    // Complex: -100 (green) .. 100 (magenta)

    /// The white point the pass uses: `white`, or the one temperature and tint give.
    Color GetWhitePoint() const;
    const Material* GetPassMaterial(const Camera& camera) override;

private:
    std::shared_ptr<Material> material;
};

/// A full-screen pass through a material of the game's own (a snow overlay, say): its shader's image-effect
/// source decides what it draws; the component sets the properties before each frame.
class MaterialImageEffect final : public ImageEffect
{
public:
    std::shared_ptr<Material> material;

    const Material* GetPassMaterial(const Camera& /*camera*/) override { return material.get(); }
};

}  // namespace engine
