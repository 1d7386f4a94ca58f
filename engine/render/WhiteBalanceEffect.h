#pragma once
#include "engine/core/Color.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Material.h"

#include <memory>

namespace engine {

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

}  // namespace engine
