#pragma once
#include "engine/render/RasterShader.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Texture;

/// The null backend's pixel shader for what its vertex lighting cannot show, drawn as the GL shader draws it:
/// lit pixels with a normal map, rim light and shine, or the x-ray colour's glow through walls.
class RasterMeshShader final : public RasterShader
{
public:
    RasterMeshShader(const DrawItem& item, const SceneLighting& lighting, Vector3 cameraPosition);

    /// The ambient, directional and point light reaching a surface facing `normal` at `position`.
    static Color LightAt(const DrawItem& item, const SceneLighting& lighting, Vector3 position, Vector3 normal);

    Color Shade(const RasterFragment& fragment) const override;

    // Lit pixels.
    const Texture* bumpMap = nullptr;  // a normal map read at the main texture's offset and scale
    Vector2 bumpOffset{0.0f, 0.0f};
    Vector2 bumpScale{1.0f, 1.0f};
    bool rim = false;
    Color rimColor;
    float rimPower = 3.0f;
    float shine = 0.0f;
    Color emission;
    // Set instead: every pixel is this colour times the bias plus a fresnel edge, opaque (the x-ray glow).
    bool glow = false;
    Color glowColor;
    float glowBias = 0.0f;

private:
    Vector3 NormalAt(const RasterFragment& fragment) const;
    Color Highlight(Vector3 position, Vector3 normal, Vector3 toEye) const;

    const DrawItem& item;
    const SceneLighting& lighting;
    Vector3 cameraPosition;
};

}  // namespace engine
