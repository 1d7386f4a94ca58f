/*
 * Computes rounded shapes pixel by pixel and wraps them as nine-sliced sprites. A shape function
 * turns the signed distance to the rounded edge into coverage from 0 to 1, and MakeSprite writes
 * that into the alpha of a flat tint. The sprite getters keep their results in function-local
 * statics, so the pixels are computed on the first call and shared by later ones.
 */
#include "content/ui/UISprites.h"

#include "content/ui/Layout.h"
#include "engine/core/Color.h"
#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <cmath>

namespace content {
namespace {
constexpr int Size = 64;
constexpr float Radius = 18.0f;
// Larger than Radius, so the curved corners stay inside the slices that don't stretch; 64 - 2 * 22
// leaves a 20-pixel middle that does.
constexpr float Border = 22.0f;

// Distance from the pixel centre to the rounded rectangle's edge, negative inside.
float EdgeDistance(int x, int y)
{
    // Pixel (0, 32) gives px = 17.5 and py = -13.5, so the result is 17.5 - 18 = -0.5, just
    // inside; corner pixel (0, 0) gives hypot(17.5, 17.5) - 18, about 6.75, well outside.
    const float half = Size * 0.5f;
    const float px = std::abs(float(x) + 0.5f - half) - (half - Radius);
    const float py = std::abs(float(y) + 0.5f - half) - (half - Radius);
    const float outside = std::hypot(std::max(px, 0.0f), std::max(py, 0.0f));
    return outside + std::min(std::max(px, py), 0.0f) - Radius;
}

// Coverage 0..1 of a shape given the pixel's distance to its edge (one pixel of anti-aliasing).
float Coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

std::shared_ptr<engine::Sprite> MakeSprite(engine::Color32 tint, float (*alphaAt)(int, int))
{
    std::vector<engine::Color32> pixels(std::size_t(Size * Size));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            engine::Color32 pixel = tint;
            pixel.a = static_cast<std::uint8_t>(std::lround(alphaAt(x, y) * float(tint.a)));
            pixels[std::size_t(y * Size + x)] = pixel;
        }
    auto texture = std::make_shared<engine::Texture2D>(Size, Size, std::move(pixels));
    texture->Apply();
    return engine::Sprite::Create(texture, engine::Rect{0.0f, 0.0f, float(Size), float(Size)}, {0.5f, 0.5f}, 100.0f,
                                  engine::Vector4{Border, Border, Border, Border});
}

float Filled(int x, int y) { return Coverage(EdgeDistance(x, y)); }

float Ring(int x, int y)
{
    constexpr float Thickness = 4.0f;
    const float distance = EdgeDistance(x, y);
    // The second term fades out deeper than 4 pixels in: at distance -2 both terms are 1, at -10
    // the second is 0 and the middle stays clear.
    return std::min(Coverage(distance), Coverage(-distance - Thickness));
}
}  // namespace

std::shared_ptr<engine::Sprite> RoundedRectSprite()
{
    static const auto sprite = MakeSprite({255, 255, 255, 255}, &Filled);
    return sprite;
}

std::shared_ptr<engine::Sprite> RoundedFrameSprite()
{
    static const auto sprite = MakeSprite({255, 255, 255, 255}, &Ring);
    return sprite;
}

std::vector<std::shared_ptr<engine::Sprite>> SwitchSprites()
{
    static const auto on = MakeSprite({76, 196, 96, 255}, &Filled);
    static const auto off = MakeSprite({128, 134, 146, 255}, &Filled);
    return {on, off};
}

engine::Image* AddRoundedImage(engine::SceneObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 position, engine::Color colour)
{
    engine::Image* image = AddImageChild(parent, name, size, position);
    image->sprite = RoundedRectSprite();
    image->type = engine::Image::Type::Sliced;
    image->color = colour;
    return image;
}

}  // namespace content
