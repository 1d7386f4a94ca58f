#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/Vector4.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RasterShader.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {

class MipChain;
class Texture;
namespace text {
struct AtlasPage;
}

/// A colour buffer with an optional depth buffer, bottom row first.
struct RasterTarget
{
    int width = 0;
    int height = 0;
    Color32* color = nullptr;
    float* depth = nullptr;           // none: no depth test or write
    std::uint8_t* stencil = nullptr;  // none: no stencil test
};

enum class RasterStencilOp
{
    Keep,
    Increment,
    Decrement
};

struct RasterVertex
{
    Vector4 clip;  // clip-space position (GL conventions)
    Color color = Color::White();
    Vector2 uv;
    Vector3 world;  // read only with a pixel shader
    Vector3 normal;
};

enum class RasterBlend
{
    Opaque,
    Alpha,
    Additive
};

struct RasterState
{
    RasterBlend blend = RasterBlend::Opaque;
    bool depthTest = true;
    bool depthGreater = false;  // the test passes behind what was drawn (where something nearer hides it)
    bool depthWrite = true;
    bool cullBack = true;  // back faces are the ones that wind anticlockwise on the screen
    bool cullFront = false;
    const Texture* texture = nullptr;            // a Texture2D or a RenderTexture drawn by the null backend
    const MipChain* mips = nullptr;              // the texture's smaller levels: minified pixels sample them
    const text::AtlasPage* alphaPage = nullptr;  // glyphs: the page's byte is the alpha
    Vector2 uvOffset{0.0f, 0.0f};
    Vector2 uvScale{1.0f, 1.0f};
    // A second layer (a tattoo) laid over the tinted texture by its own alpha; the vertex colour then carries the
    // light alone and `albedo` is the tint of the first layer.
    const Texture* layer = nullptr;
    Vector2 layerOffset{0.0f, 0.0f};
    Vector2 layerScale{1.0f, 1.0f};
    float layerBrightness = 1.0f;  // the layer's colour is scaled by it
    const MipChain* layerMips = nullptr;
    Color albedo = Color::White();
    // Set: each pixel's colour comes from it, the light included (the vertex colour then carries none).
    const RasterShader* shader = nullptr;
    PixelRegion viewport;
    std::optional<PixelRegion> scissor;
    bool stencilTest = false;  // draw only where the stencil equals stencilRef, then apply stencilOp
    int stencilRef = 0;
    RasterStencilOp stencilOp = RasterStencilOp::Keep;
    bool colorWrite = true;
};

/// A small CPU rasteriser: perspective-correct colour and UV (and position and normal for a pixel shader),
/// near-plane clipping, a depth test, three blend modes and nearest texture sampling (of the nearest mip level, for
/// a texture given with its mips, by how many texels a pixel spans). It is what the null backend draws
/// render textures and captured screens with.
class SoftwareRasterizer
{
public:
    static void Clear(RasterTarget& target, PixelRegion region, std::optional<Color32> color, bool clearDepth);
    /// Draws the triangle; returns false when it was clipped or culled away entirely.
    static bool DrawTriangle(RasterTarget& target, const RasterState& state, const RasterVertex& a,
                             const RasterVertex& b, const RasterVertex& c);
    /// The texel at uv (wrapped into 0..1) of a Texture2D or a render texture drawn here; white without one.
    static Color SampleTexture(const Texture* texture, Vector2 uv);
};

}  // namespace engine
