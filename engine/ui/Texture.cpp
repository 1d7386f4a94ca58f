/*
 * Holds images in memory and gives each texture its own number, so a renderer can tell one from
 * another. The pixels are one row-after-row array of width * height entries. The constructors and
 * SetPixels32 keep that count, because GetPixel and SetPixel index by y * width + x. Writing
 * pixels leaves the version alone and Apply raises it, so a batch of edits ends with one call to
 * Apply.
 */
#include "engine/ui/Texture.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::uint64_t NextTextureId()
{
    // Atomic, so textures made on different threads still get different ids. Counting starts at 1,
    // which leaves 0 unused.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}
}  // namespace

Texture::Texture(int textureWidth, int textureHeight)
    : width(std::max(textureWidth, 0)), height(std::max(textureHeight, 0)), id(NextTextureId())
{}

Texture::~Texture() = default;

// Raises the version even when the clamped size comes out the same as before.
void Texture::Resize(int newWidth, int newHeight)
{
    width = std::max(newWidth, 0);
    height = std::max(newHeight, 0);
    MarkChanged();
}

// The size is read back through the getters because the base has clamped it by now: -3 x 4 becomes
// 0 x 4 with no pixels. Widening before the multiplication keeps a large product from overflowing
// int.
Texture2D::Texture2D(int textureWidth, int textureHeight, Color32 fill)
    : Texture(textureWidth, textureHeight), pixels(std::size_t(GetWidth()) * std::size_t(GetHeight()), fill)
{}

Texture2D::Texture2D(int textureWidth, int textureHeight, std::vector<Color32> initialPixels)
    : Texture(textureWidth, textureHeight), pixels(std::move(initialPixels))
{
    const std::size_t expected = std::size_t(GetWidth()) * std::size_t(GetHeight());
    // A 2x2 texture given 3 pixels ends up with 4 white ones, so later indexing stays in range.
    if (pixels.size() != expected) {
        Log::Error("A " + std::to_string(GetWidth()) + "x" + std::to_string(GetHeight()) + " texture was given " +
                   std::to_string(pixels.size()) + " pixels; it is filled with white instead.");
        pixels.assign(expected, Color32(255, 255, 255, 255));
    }
}

const std::shared_ptr<Texture2D>& Texture2D::WhiteTexture()
{
    static const std::shared_ptr<Texture2D> white = [] {
        auto texture = std::make_shared<Texture2D>(4, 4);
        texture->SetName("White");
        return texture;
    }();
    return white;
}

const std::shared_ptr<Texture2D>& Texture2D::DefaultParticleTexture()
{
    static const std::shared_ptr<Texture2D> soft = [] {
        constexpr int Size = 64;
        std::vector<Color32> pixels(std::size_t(Size * Size));
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x) {
                const float dx = (float(x) + 0.5f) / Size * 2.0f - 1.0f, dy = (float(y) + 0.5f) / Size * 2.0f - 1.0f;
                // 1 at the centre, 0 from the rim outwards; the clamp catches the corners, whose
                // distance is above 1. At x = y = 31 the distance is about 0.022, edge about 0.978
                // and the stored alpha 255.
                const float edge = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                const float alpha = edge * edge * (3.0f - 2.0f * edge);  // smoothstep: no hard rim
                pixels[std::size_t(y * Size + x)] = Color32(255, 255, 255, std::uint8_t(std::lround(alpha * 255.0f)));
            }
        auto texture = std::make_shared<Texture2D>(Size, Size, std::move(pixels));
        texture->SetName("DefaultParticle");
        return texture;
    }();
    return soft;
}

Color32 Texture2D::GetPixel(int x, int y) const
{
    // Must come before the clamps: with a width of 0 the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    if (pixels.empty()) return Color32(0, 0, 0, 0);
    x = std::clamp(x, 0, GetWidth() - 1);
    y = std::clamp(y, 0, GetHeight() - 1);
    return pixels[std::size_t(y) * std::size_t(GetWidth()) + std::size_t(x)];
}

Color Texture2D::GetPixelBilinear(float u, float v) const
{
    if (pixels.empty()) return Color::Clear();
    // Pixel centres sit at half-integer coordinates.
    const float px = Mathf::Clamp01(u) * float(GetWidth()) - 0.5f;
    const float py = Mathf::Clamp01(v) * float(GetHeight()) - 0.5f;
    // With width 4 and u = 0.5, px is 1.5: an even mix of columns 1 and 2. At u = 0, px is -0.5
    // and floors to -1, and GetPixel clamps both neighbours to column 0. Truncating to 0 instead
    // would make fx negative and extrapolate.
    const int x0 = Mathf::FloorToInt(px);
    const int y0 = Mathf::FloorToInt(py);
    const float fx = px - float(x0);
    const float fy = py - float(y0);
    const Color bottom = Color::LerpUnclamped(Color(GetPixel(x0, y0)), Color(GetPixel(x0 + 1, y0)), fx);
    const Color top = Color::LerpUnclamped(Color(GetPixel(x0, y0 + 1)), Color(GetPixel(x0 + 1, y0 + 1)), fx);
    return Color::LerpUnclamped(bottom, top, fy);
}

void Texture2D::SetPixel(int x, int y, Color32 color)
{
    // Writes outside the image are dropped, where reads clamp; clamping here would paint over edge
    // pixels.
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) return;
    pixels[std::size_t(y) * std::size_t(GetWidth()) + std::size_t(x)] = color;
}

void Texture2D::SetPixels32(std::vector<Color32> newPixels)
{
    if (newPixels.size() != pixels.size()) {
        Log::Error("SetPixels32 on texture '" + GetName() + "' got " + std::to_string(newPixels.size()) +
                   " pixels for " + std::to_string(pixels.size()) + "; the texture keeps its pixels.");
        return;
    }
    pixels = std::move(newPixels);
}

}  // namespace engine
