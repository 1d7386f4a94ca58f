#include "engine/render/WhiteBalanceEffect.h"

#include <algorithm>

namespace engine {

Color WhiteBalanceEffect::GetWhitePoint() const
{
    if (mode == WhiteBalanceMode::Simple) return white;
    // Warmer asks for a bluer white point (so that blue is cut), a magenta tint for a greener one.
    const float warm = std::clamp(temperature, -100.0f, 100.0f) / 100.0f;
    const float magenta = std::clamp(tint, -100.0f, 100.0f) / 100.0f;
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
