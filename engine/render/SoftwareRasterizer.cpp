/*
 * Draws triangles into memory buffers on the CPU, one pixel at a time. A triangle given in clip
 * space is cut at the near plane, its pieces are projected to the viewport, and each piece is
 * filled by testing pixel centres against three fixed-point edges. Covered pixels go through the
 * depth and stencil tests, then texture sampling, the optional shader and blending. Vertex
 * attributes travel divided by w, since in that form they are linear on the screen, and are
 * multiplied back per pixel.
 */
#include "engine/render/SoftwareRasterizer.h"

#include "engine/render/MipChain.h"
#include "engine/render/RenderTexture.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace engine {
namespace {
// Plain linear interpolation is right here because it runs in clip space, before the divide by w;
// a cut corner gets the attributes the uncut triangle has at that point.
RasterVertex Lerp(const RasterVertex& a, const RasterVertex& b, float t)
{
    RasterVertex out;
    out.clip = Vector4(a.clip.x + (b.clip.x - a.clip.x) * t, a.clip.y + (b.clip.y - a.clip.y) * t,
                       a.clip.z + (b.clip.z - a.clip.z) * t, a.clip.w + (b.clip.w - a.clip.w) * t);
    out.color = Color::LerpUnclamped(a.color, b.color, t);
    out.uv = Vector2(a.uv.x + (b.uv.x - a.uv.x) * t, a.uv.y + (b.uv.y - a.uv.y) * t);
    out.world = a.world + (b.world - a.world) * t;
    out.normal = a.normal + (b.normal - a.normal) * t;
    return out;
}

// Keeps the part in front of the near plane (z >= -w); at most four corners come out of three.
int ClipNear(const std::array<RasterVertex, 3>& in, std::array<RasterVertex, 4>& out)
{
    int count = 0;
    for (int i = 0; i < 3; ++i) {
        const RasterVertex& current = in[std::size_t(i)];
        const RasterVertex& next = in[std::size_t((i + 1) % 3)];
        const float dc = current.clip.z + current.clip.w, dn = next.clip.z + next.clip.w;
        if (dc >= 0.0f) out[std::size_t(count++)] = current;
        // The signs differ, so dc - dn is not zero. With dc = 1 and dn = -3, t is 0.25 and z + w
        // at the new corner is 1 - 4 * 0.25 = 0, on the plane. One corner in front gives a
        // triangle, two give a quad.
        if ((dc >= 0.0f) != (dn >= 0.0f)) out[std::size_t(count++)] = Lerp(current, next, dc / (dc - dn));
    }
    return count;
}

struct ScreenVertex
{
    float x, y, z, invW;
    Color colorOverW;
    Vector2 uvOverW;
    Vector3 worldOverW;
    Vector3 normalOverW;
};

// The directions of rising u and v over a triangle's surface.
struct TangentFrame
{
    Vector3 tangent;
    Vector3 bitangent;
};

TangentFrame TangentsOf(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c)
{
    // Solves e1 = d1.x * T + d1.y * B and e2 = d2.x * T + d2.y * B for the two directions. They
    // are not normalised: their length is world units per unit of uv.
    const Vector3 e1 = b.world - a.world, e2 = c.world - a.world;
    const Vector2 d1(b.uv.x - a.uv.x, b.uv.y - a.uv.y), d2(c.uv.x - a.uv.x, c.uv.y - a.uv.y);
    const float determinant = d1.x * d2.y - d2.x * d1.y;
    // Corners whose uvs coincide or lie on one line define no direction, and the division would
    // blow up.
    if (std::abs(determinant) < 1e-12f) return {};
    return {(e1 * d2.y - e2 * d1.y) / determinant, (e2 * d1.x - e1 * d2.x) / determinant};
}

ScreenVertex ToScreen(const RasterVertex& v, const PixelRegion& viewport)
{
    const float invW = 1.0f / v.clip.w;
    ScreenVertex s;
    s.x = float(viewport.x) + (v.clip.x * invW + 1.0f) * 0.5f * float(viewport.width);
    s.y = float(viewport.y) + (v.clip.y * invW + 1.0f) * 0.5f * float(viewport.height);
    s.z = (v.clip.z * invW + 1.0f) * 0.5f;
    s.invW = invW;
    s.colorOverW = v.color * invW;
    s.uvOverW = Vector2(v.uv.x * invW, v.uv.y * invW);
    s.worldOverW = v.world * invW;
    s.normalOverW = v.normal * invW;
    return s;
}

// Repeats the texture: 1.25 becomes 0.25 and -0.25 becomes 0.75. A tiny negative value can round
// up to exactly 1, so the samplers limit the texel index to the last column and row.
float Wrap01(float value) { return value - std::floor(value); }

Color SampleAt(const Texture* texture, float u, float v)
{
    // White leaves the vertex colour unchanged when multiplied, so an untextured triangle draws in
    // its own colour.
    if (!texture) return Color::White();
    const int width = texture->GetWidth(), height = texture->GetHeight();
    if (width <= 0 || height <= 0) return Color::White();
    const int x = std::min(int(u * float(width)), width - 1), y = std::min(int(v * float(height)), height - 1);
    const std::size_t index = std::size_t(y) * std::size_t(width) + std::size_t(x);
    if (const auto* texture2D = dynamic_cast<const Texture2D*>(texture)) {
        const auto& pixels = texture2D->GetPixels32();
        return index < pixels.size() ? Color(pixels[index]) : Color::White();
    }
    if (const auto* renderTexture = dynamic_cast<const RenderTexture*>(texture)) {
        const auto& pixels = renderTexture->EditCpuColor();
        return index < pixels.size() ? Color(pixels[index]) : Color::Clear();
    }
    return Color::White();
}

Color SampleLevel(const MipChain::Level& level, float u, float v)
{
    const int x = std::min(int(u * float(level.width)), level.width - 1);
    const int y = std::min(int(v * float(level.height)), level.height - 1);
    return Color(level.pixels[std::size_t(y) * std::size_t(level.width) + std::size_t(x)]);
}

// The texture, or the mip level `level` of it (0: the texture itself).
Color SampleMip(const Texture* texture, const MipChain* mips, int level, float u, float v)
{
    if (!mips || level <= 0) return SampleAt(texture, u, v);
    return SampleLevel(mips->GetLevel(std::min(level, mips->GetLevelCount() - 1)), u, v);
}

// The mip levels a pixel samples: the nearest to the number of texels it spans.
struct MipLevels
{
    int base = 0;
    int layer = 0;
};

// The level whose texels are nearest a pixel's size: log2 of the texels a pixel step covers, rounded, from the
// square of that span (so no logarithm per pixel).
int LevelOf(float texelsSquared, int count)
{
    int level = 0;
    float threshold = 2.0f;  // 2^(2k + 1): halfway, in log terms, between levels k and k + 1
    // The thresholds run 2, 8, 32: a pixel spanning 3 texels has a square of 9, passes 2 and 8 and
    // gets level 2, as log2(3) = 1.58 rounds to 2. The count keeps the result at or below the last
    // level.
    while (level + 1 < count && texelsSquared >= threshold) {
        ++level;
        threshold *= 4.0f;
    }
    return level;
}

Color Sample(const RasterState& state, Vector2 uv, MipLevels levels = {})
{
    const float u = Wrap01(uv.x * state.uvScale.x + state.uvOffset.x);
    const float v = Wrap01(uv.y * state.uvScale.y + state.uvOffset.y);
    // A glyph page takes the place of texture and layer: its bytes become alpha over white, so the
    // vertex colour tints the text.
    if (state.alphaPage) {
        const text::AtlasPage& page = *state.alphaPage;
        if (page.width <= 0 || page.height <= 0) return Color::Clear();
        const int x = std::min(int(u * float(page.width)), page.width - 1);
        const int y = std::min(int(v * float(page.height)), page.height - 1);
        return {1.0f, 1.0f, 1.0f,
                float(page.pixels[std::size_t(y) * std::size_t(page.width) + std::size_t(x)]) / 255.0f};
    }
    const Color base = SampleMip(state.texture, state.mips, levels.base, u, v);
    if (!state.layer) return base;
    // Albedo is applied here only when there is a layer, so that the layer is mixed over the
    // tinted base without being tinted by albedo itself.
    const Color albedo = base * state.albedo;
    const Color layer =
        SampleMip(state.layer, state.layerMips, levels.layer, Wrap01(uv.x * state.layerScale.x + state.layerOffset.x),
                  Wrap01(uv.y * state.layerScale.y + state.layerOffset.y));
    // With base 0.2, layer 0.5, brightness 2 and alpha 0.5 the result is 0.2 + (1.0 - 0.2) * 0.5 =
    // 0.6. The alpha stays that of the base.
    const float a = std::clamp(layer.a, 0.0f, 1.0f), k = state.layerBrightness;
    return {albedo.r + (layer.r * k - albedo.r) * a, albedo.g + (layer.g * k - albedo.g) * a,
            albedo.b + (layer.b * k - albedo.b) * a, albedo.a};
}

Color32 Blend(RasterBlend blend, Color source, Color32 destination)
{
    const Color dst(destination);
    switch (blend) {
    case RasterBlend::Opaque:
        return Color32(source);
    case RasterBlend::Alpha: {
        const float a = std::clamp(source.a, 0.0f, 1.0f);
        return Color32(Color(source.r * a + dst.r * (1.0f - a), source.g * a + dst.g * (1.0f - a),
                             source.b * a + dst.b * (1.0f - a), a + dst.a * (1.0f - a)));
    }
    case RasterBlend::Additive: {
        const float a = std::clamp(source.a, 0.0f, 1.0f);
        return Color32(Color(dst.r + source.r * a, dst.g + source.g * a, dst.b + source.b * a, dst.a));
    }
    }
    return destination;
}

// Edge function of the directed edge a -> b at p, in fixed point: exact, so two triangles sharing an edge agree.
std::int64_t Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by, std::int64_t px, std::int64_t py)
{
    // Twice the signed area of a, b and p: positive with p to the left of the edge when y points
    // up, zero on its line.
    return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

// With anticlockwise corners (y up), pixels exactly on a top or left edge belong to this triangle and not to its
// neighbour, so shared edges are drawn once, without gaps.
bool IsTopLeft(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
    return by < ay || (by == ay && bx < ax);
}

constexpr float SubPixels = 256.0f;
// Coordinates stay within 2^22 pixels, or 2^30 in steps of 1/256, so differences fit 2^31 and
// products 2^62, inside a signed 64-bit integer.
constexpr float MaxCoordinate = float(1 << 22);

std::int64_t ToFixed(float value)
{
    return std::int64_t(std::lround(std::clamp(value, -MaxCoordinate, MaxCoordinate) * SubPixels));
}

bool FillTriangle(RasterTarget& target, const RasterState& state, const TangentFrame& frame, const ScreenVertex& first,
                  const ScreenVertex& second, const ScreenVertex& third)
{
    const ScreenVertex* v[3] = {&first, &second, &third};
    std::int64_t x[3], y[3];
    for (int i = 0; i < 3; ++i)
        x[i] = ToFixed(v[i]->x), y[i] = ToFixed(v[i]->y);
    std::int64_t area = Edge(x[0], y[0], x[1], y[1], x[2], y[2]);
    // Clockwise on the screen (negative area) is a front face.
    if (area == 0 || (state.cullBack && area > 0) || (state.cullFront && area < 0)) return false;
    // Facing is settled above; now two corners swap so that the triangle runs anticlockwise, as
    // the inside test (no negative edge) and the top-left rule expect. The vertices and their
    // fixed-point copies must swap together.
    if (area < 0) {
        std::swap(v[1], v[2]);
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        area = -area;
    }
    const ScreenVertex& a = *v[0];
    const ScreenVertex& b = *v[1];
    const ScreenVertex& c = *v[2];
    PixelRegion bounds = state.viewport;
    if (state.scissor) {
        const int x0 = std::max(bounds.x, state.scissor->x), y0 = std::max(bounds.y, state.scissor->y);
        const int x1 = std::min(bounds.x + bounds.width, state.scissor->x + state.scissor->width);
        const int y1 = std::min(bounds.y + bounds.height, state.scissor->y + state.scissor->height);
        // A scissor that misses the viewport leaves a negative width or height, and the loops
        // below then visit no pixel.
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    const int minX = std::max({bounds.x, 0, int(std::floor(std::min({a.x, b.x, c.x})))});
    const int maxX = std::min({bounds.x + bounds.width, target.width, int(std::ceil(std::max({a.x, b.x, c.x})))});
    const int minY = std::max({bounds.y, 0, int(std::floor(std::min({a.y, b.y, c.y})))});
    const int maxY = std::min({bounds.y + bounds.height, target.height, int(std::ceil(std::max({a.y, b.y, c.y})))});
    const bool topLeft0 = IsTopLeft(x[1], y[1], x[2], y[2]);
    const bool topLeft1 = IsTopLeft(x[2], y[2], x[0], y[0]);
    const bool topLeft2 = IsTopLeft(x[0], y[0], x[1], y[1]);
    const double invArea = 1.0 / double(area);
    // How the interpolated terms change a pixel to the right and a pixel up, for the mip level's texel span.
    const bool mipmapped = (state.mips && state.texture) || (state.layerMips && state.layer);
    // The change of a screen-linear term per pixel. An edge value changes by a constant per
    // fixed-point step, hence the 256 for a whole pixel; the third weight changes by minus the
    // other two, since all three sum to 1.
    const auto slope = [&](float ValueOf(const ScreenVertex&), bool alongX) {
        const double d0 = alongX ? -double(y[2] - y[1]) : double(x[2] - x[1]);
        const double d1 = alongX ? -double(y[0] - y[2]) : double(x[0] - x[2]);
        const float w0 = float(d0 * 256.0 * invArea), w1 = float(d1 * 256.0 * invArea);
        return w0 * ValueOf(a) + w1 * ValueOf(b) - (w0 + w1) * ValueOf(c);
    };
    float invWStep[2] = {0, 0}, uStep[2] = {0, 0}, vStep[2] = {0, 0};
    if (mipmapped)
        for (int axis = 0; axis < 2; ++axis) {
            invWStep[axis] = slope([](const ScreenVertex& s) { return s.invW; }, axis == 0);
            uStep[axis] = slope([](const ScreenVertex& s) { return s.uvOverW.x; }, axis == 0);
            vStep[axis] = slope([](const ScreenVertex& s) { return s.uvOverW.y; }, axis == 0);
        }
    const auto levelsAt = [&](float invW, Vector2 uvOverW, Vector2 uv) {
        float du[2], dv[2];
        for (int axis = 0; axis < 2; ++axis) {
            // u / w is linear on the screen but u is not, so the neighbour's value is divided by
            // its own 1 / w before the difference is taken. uv is not wrapped yet, so a repeat
            // seam does not look like a jump.
            const float w = 1.0f / (invW + invWStep[axis]);
            du[axis] = (uvOverW.x + uStep[axis]) * w - uv.x;
            dv[axis] = (uvOverW.y + vStep[axis]) * w - uv.y;
        }
        const auto span = [&](const Texture* texture, Vector2 scale) {
            const float sx = scale.x * float(texture->GetWidth()), sy = scale.y * float(texture->GetHeight());
            // The longer of the two pixel steps decides, in squared texels as LevelOf expects, so
            // a surface seen at a slant gets the coarser level.
            return std::max(du[0] * du[0] * sx * sx + dv[0] * dv[0] * sy * sy,
                            du[1] * du[1] * sx * sx + dv[1] * dv[1] * sy * sy);
        };
        MipLevels levels;
        if (state.mips && state.texture)
            levels.base = LevelOf(span(state.texture, state.uvScale), state.mips->GetLevelCount());
        if (state.layerMips && state.layer)
            levels.layer = LevelOf(span(state.layer, state.layerScale), state.layerMips->GetLevelCount());
        return levels;
    };
    for (int py = minY; py < maxY; ++py) {
        // The pixel centre in steps of 1/256: row 10 lies at 10.5 * 256 = 2688.
        const std::int64_t fy = std::int64_t(py) * 256 + 128;
        for (int px = minX; px < maxX; ++px) {
            const std::int64_t fx = std::int64_t(px) * 256 + 128;
            const std::int64_t e0 = Edge(x[1], y[1], x[2], y[2], fx, fy);
            const std::int64_t e1 = Edge(x[2], y[2], x[0], y[0], fx, fy);
            const std::int64_t e2 = Edge(x[0], y[0], x[1], y[1], fx, fy);
            if (e0 < 0 || e1 < 0 || e2 < 0) continue;
            if ((e0 == 0 && !topLeft0) || (e1 == 0 && !topLeft1) || (e2 == 0 && !topLeft2)) continue;
            // e0 belongs to the edge opposite a, so it gives a's weight, and e1 likewise gives
            // b's. Taking w2 as the remainder keeps the sum at 1.
            const float w0 = float(double(e0) * invArea), w1 = float(double(e1) * invArea);
            const float w2 = 1.0f - w0 - w1;
            const std::size_t index = std::size_t(py) * std::size_t(target.width) + std::size_t(px);
            const float depth = w0 * a.z + w1 * b.z + w2 * c.z;
            // Equal depth passes the normal test but fails the depthGreater one, so a second pass
            // over the same surface still draws with the former, while the latter keeps just what
            // lies strictly behind the stored depth.
            if (target.depth && state.depthTest &&
                (state.depthGreater ? depth <= target.depth[index] : depth > target.depth[index]))
                continue;
            // Reached by pixels that passed the depth test. The stencil changes before the
            // colorWrite check, so a mask can be drawn with colour off; such a draw leaves depth
            // alone too. Counting stops at 0 and 255 instead of wrapping.
            if (target.stencil && state.stencilTest) {
                std::uint8_t& stencil = target.stencil[index];
                if (stencil != std::uint8_t(state.stencilRef)) continue;
                if (state.stencilOp == RasterStencilOp::Increment && stencil < 255) ++stencil;
                if (state.stencilOp == RasterStencilOp::Decrement && stencil > 0) --stencil;
            }
            if (!state.colorWrite) continue;
            const float invW = w0 * a.invW + w1 * b.invW + w2 * c.invW;
            const float wCorrect = 1.0f / invW;
            const Color color = (a.colorOverW * w0 + b.colorOverW * w1 + c.colorOverW * w2) * wCorrect;
            const Vector2 uvOverW(a.uvOverW.x * w0 + b.uvOverW.x * w1 + c.uvOverW.x * w2,
                                  a.uvOverW.y * w0 + b.uvOverW.y * w1 + c.uvOverW.y * w2);
            const Vector2 uv(uvOverW.x * wCorrect, uvOverW.y * wCorrect);
            Color shaded = color * Sample(state, uv, mipmapped ? levelsAt(invW, uvOverW, uv) : MipLevels{});
            if (state.shader) {
                const Vector3 world = (a.worldOverW * w0 + b.worldOverW * w1 + c.worldOverW * w2) * wCorrect;
                const Vector3 normal = (a.normalOverW * w0 + b.normalOverW * w1 + c.normalOverW * w2) * wCorrect;
                // The shader's result replaces the textured colour before blending. The normal is
                // passed as interpolated, so it can be shorter than the corners' normals.
                shaded = state.shader->Shade({shaded, uv, world, normal, frame.tangent, frame.bitangent});
            }
            target.color[index] = Blend(state.blend, shaded, target.color[index]);
            if (target.depth && state.depthWrite) target.depth[index] = depth;
        }
    }
    // True means that the triangle had area and was not culled, even if no pixel was written.
    return true;
}
}  // namespace

void SoftwareRasterizer::Clear(RasterTarget& target, PixelRegion region, std::optional<Color32> color, bool clearDepth)
{
    // Cutting the region to the target lets a caller pass one that reaches past the edges. Depth 1
    // is the far end of ToScreen's 0..1 range; the stencil is not touched.
    const int x0 = std::max(region.x, 0), y0 = std::max(region.y, 0);
    const int x1 = std::min(region.x + region.width, target.width);
    const int y1 = std::min(region.y + region.height, target.height);
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const std::size_t index = std::size_t(y) * std::size_t(target.width) + std::size_t(x);
            if (color) target.color[index] = *color;
            if (clearDepth && target.depth) target.depth[index] = 1.0f;
        }
    }
}

bool SoftwareRasterizer::DrawTriangle(RasterTarget& target, const RasterState& state, const RasterVertex& a,
                                      const RasterVertex& b, const RasterVertex& c)
{
    std::array<RasterVertex, 4> clipped;
    const int count = ClipNear({a, b, c}, clipped);
    if (count < 3) return false;
    bool drawn = false;
    // Taken from the uncut corners, so the pieces of a clipped triangle share one frame, and
    // skipped when no shader would read it.
    const TangentFrame frame = state.shader ? TangentsOf(a, b, c) : TangentFrame{};
    const ScreenVertex first = ToScreen(clipped[0], state.viewport);
    // A fan from the first corner: four corners give (0, 1, 2) and (0, 2, 3), both with the
    // original winding, so culling treats them alike. The |= does not short-circuit, so the second
    // piece is filled even after the first succeeded.
    for (int i = 1; i + 1 < count; ++i)
        drawn |= FillTriangle(target, state, frame, first, ToScreen(clipped[std::size_t(i)], state.viewport),
                              ToScreen(clipped[std::size_t(i + 1)], state.viewport));
    return drawn;
}

Color SoftwareRasterizer::SampleTexture(const Texture* texture, Vector2 uv)
{
    // The same wrapping and nearest-texel lookup as in drawing, but without scale, offset or mip
    // levels; a null texture reads as white.
    return SampleAt(texture, Wrap01(uv.x), Wrap01(uv.y));
}

}  // namespace engine
