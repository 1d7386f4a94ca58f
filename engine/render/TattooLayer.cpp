/*
 * Reads a material's tattoo settings into a plain struct, keeping the defaults for whatever the
 * material lacks.
 */
#include "engine/render/TattooLayer.h"

#include "engine/render/Material.h"
#include "engine/ui/Texture.h"

#include <algorithm>

namespace engine {

TattooLayer TattooLayer::Of(const Material& material)
{
    TattooLayer layer;
    if (material.HasProperty("_gaoguangdu")) layer.shine = std::max(material.GetFloat("_gaoguangdu"), 0.0f);
    const bool tattooShader = material.GetShader()->GetKind() == ShaderKind::Tattoo;
    // The first slot that yields a texture wins and supplies the offset and scale too. A tattoo
    // shader has both slots tried even when the material doesn't list the property.
    for (const char* slot : {"_ceng2", "_tietu"}) {
        if (!tattooShader && !material.HasProperty(slot)) continue;
        std::shared_ptr<Texture> texture = material.GetTexture(slot);
        if (!texture) continue;
        layer.texture = std::move(texture);
        layer.offset = material.GetTextureOffset(slot);
        layer.scale = material.GetTextureScale(slot);
        break;
    }
    // Brightness is read only when a texture was found; negative values become 0.
    if (layer.texture && material.HasProperty("_tietuliangdu"))
        layer.brightness = std::max(material.GetFloat("_tietuliangdu"), 0.0f);
    return layer;
}

}  // namespace engine
