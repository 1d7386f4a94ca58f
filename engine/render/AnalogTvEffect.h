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

}  // namespace engine
