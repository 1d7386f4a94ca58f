/*
 * Supplies the materials for the television and white-balance passes. Each effect creates its
 * material on first use, keeps it, and writes its current settings into it on every call, so the
 * returned pointer is owned by the effect.
 */
#include "engine/render/CameraEffects.h"

#include <algorithm>

namespace engine {

const Material* AnalogTvEffect::GetPassMaterial(const Camera& /*camera*/)
{
    if (!material) material = std::make_shared<Material>("Hidden/AnalogTV");
    material->SetFloat("_Grayscale", grayscale ? 1.0f : 0.0f);
    material->SetFloat("_NoiseIntensity", noiseIntensity);
    material->SetFloat("_ScanlinesIntensity", scanlinesIntensity);
    material->SetFloat("_ScanlinesCount", float(scanlinesCount));
    material->SetFloat("_ScanlinesOffset", scanlinesOffset);
    material->SetFloat("_Distortion", distortion);
    material->SetFloat("_CubicDistortion", cubicDistortion);
    material->SetFloat("_Scale", scale);
    return material.get();
}

Color WhiteBalanceEffect::GetWhitePoint() const
{
    // Simple mode uses the chosen colour as it is, ignoring temperature and tint.
    if (mode == WhiteBalanceMode::Simple) return white;
    // Warmer asks for a bluer white point (so that blue is cut), a magenta tint for a greener one.
    const float warm = std::clamp(temperature, -100.0f, 100.0f) / 100.0f;
    const float magenta = std::clamp(tint, -100.0f, 100.0f) / 100.0f;
    // Temperature 50 and tint 0 give (0.4, 0.5, 0.6). With both inputs limited to -1..1 the
    // channels stay within 0.3..0.7, inside the outer clamps.
    return {std::clamp(0.5f - 0.2f * warm, 0.05f, 1.0f), std::clamp(0.5f + 0.2f * magenta, 0.05f, 1.0f),
            std::clamp(0.5f + 0.2f * warm, 0.05f, 1.0f), 1.0f};
}

const Material* WhiteBalanceEffect::GetPassMaterial(const Camera& /*camera*/)
{
    if (!material) material = std::make_shared<Material>("Hidden/WhiteBalance");
    material->SetColor("_White", GetWhitePoint());
    return material.get();
}

}  // namespace engine
