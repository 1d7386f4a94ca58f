/*
 * Builds a texture's smaller copies, each averaged from the level before, until both sides are 1:
 * 8 x 2 gives 4 x 1, 2 x 1 and 1 x 1. An empty texture, or one with too few pixels, gets no levels
 * but still records its version.
 */
#include "engine/render/MipChain.h"

#include "engine/ui/Texture.h"

#include <algorithm>

namespace engine {
namespace {
MipChain::Level HalfOf(int width, int height, const std::vector<Color32>& pixels)
{
    MipChain::Level half;
    half.width = std::max(width / 2, 1);
    half.height = std::max(height / 2, 1);
    half.pixels.resize(std::size_t(half.width) * std::size_t(half.height));
    // Clamping matters once a side is down to 1: the second texel would lie outside, so the edge
    // one counts twice.
    const auto at = [&](int x, int y) {
        return pixels[std::size_t(std::min(y, height - 1)) * std::size_t(width) + std::size_t(std::min(x, width - 1))];
    };
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x) {
            const Color32 texels[4] = {at(2 * x, 2 * y), at(2 * x + 1, 2 * y), at(2 * x, 2 * y + 1),
                                       at(2 * x + 1, 2 * y + 1)};
            int sum[4] = {0, 0, 0, 0};
            for (const Color32& texel : texels) {
                sum[0] += texel.r;
                sum[1] += texel.g;
                sum[2] += texel.b;
                sum[3] += texel.a;
            }
            // Adding 2 before dividing by 4 rounds to nearest: a sum of 10 gives 3, not 2.
            half.pixels[std::size_t(y) * std::size_t(half.width) + std::size_t(x)] =
                Color32(std::uint8_t((sum[0] + 2) / 4), std::uint8_t((sum[1] + 2) / 4), std::uint8_t((sum[2] + 2) / 4),
                        std::uint8_t((sum[3] + 2) / 4));
        }
    return half;
}
}  // namespace

MipChain::MipChain(const Texture2D& texture) : version(texture.GetVersion())
{
    int width = texture.GetWidth(), height = texture.GetHeight();
    const std::vector<Color32>* pixels = &texture.GetPixels32();
    if (width <= 0 || height <= 0 || pixels->size() < std::size_t(width) * std::size_t(height)) return;
    while (width > 1 || height > 1) {
        levels.push_back(HalfOf(width, height, *pixels));
        width = levels.back().width;
        height = levels.back().height;
        // Set again after each push_back, which may move the levels and leave the old pointer
        // dangling.
        pixels = &levels.back().pixels;
    }
}

}  // namespace engine
