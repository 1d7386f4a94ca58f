#pragma once
#include "engine/core/Color.h"
#include "engine/ui/Texture.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

namespace engine {

/// PNG reading and writing for textures, screenshots and the icon cache. Pixels are RGBA, bottom row first (the
/// texture's order); PNG files store the top row first, so both directions flip.
class ImageIO
{
public:
    /// Encoded PNG bytes of `width` x `height` pixels; empty when the size does not match the pixels.
    static std::vector<std::uint8_t> EncodeToPNG(int width, int height, std::span<const Color32> pixels);
    static std::vector<std::uint8_t> EncodeToPNG(const Texture2D& texture);
    /// A texture from PNG (or JPEG, TGA, BMP) bytes; none with an error line when they do not decode.
    static std::shared_ptr<Texture2D> LoadImage(std::span<const std::uint8_t> bytes);
    static std::shared_ptr<Texture2D> LoadImageFile(const std::filesystem::path& path);
    /// Writes the PNG, making the folder when missing; false with an error line on failure.
    static bool WritePNG(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels);
    /// The image halved `halvings` times, each pixel the mean of the two by two it covers (an odd last row or
    /// column is left out); `width` and `height` become the new size, never below 1.
    static std::vector<Color32> Downscale(std::span<const Color32> pixels, int& width, int& height, int halvings);
};

}  // namespace engine
