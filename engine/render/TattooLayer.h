#pragma once
#include "engine/core/Vector2.h"

#include <memory>

namespace engine {

class Material;
class Texture;

/// The tattoo a material wears over its tinted texture, as both backends draw it: "_ceng2" (the guns' layer) or,
/// without it, "_tietu" (the tattoo samples'), laid by its alpha and scaled by "_tietuliangdu" (1 when unset), with
/// its offset and scale; and "_gaoguangdu", how strongly a lit surface shines back its lights (0 when unset).
struct TattooLayer
{
    std::shared_ptr<Texture> texture;  // none: no tattoo
    Vector2 offset{0.0f, 0.0f};
    Vector2 scale{1.0f, 1.0f};
    float brightness = 1.0f;
    float shine = 0.0f;

    static TattooLayer Of(const Material& material);
};

/// How sharp the shine's highlight is (a Blinn-Phong exponent).
constexpr float ShineSharpness = 32.0f;

}  // namespace engine
