#include "engine/render/ImageIO.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {
void AppendBytes(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}
}  // namespace

std::vector<std::uint8_t> ImageIO::EncodeToPNG(int width, int height, std::span<const Color32> pixels)
{
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        Log::Error("Cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " PNG from " +
                   std::to_string(pixels.size()) + " pixels.");
        return {};
    }
    static_assert(sizeof(Color32) == 4);
    // PNG rows run top to bottom: start at the last row and step backwards.
    const auto* lastRow = reinterpret_cast<const std::uint8_t*>(pixels.data() + std::size_t(height - 1) * width);
    std::vector<std::uint8_t> out;
    stbi_write_png_to_func(AppendBytes, &out, width, height, 4, lastRow, -width * 4);
    return out;
}

std::vector<std::uint8_t> ImageIO::EncodeToPNG(const Texture2D& texture)
{
    return EncodeToPNG(texture.GetWidth(), texture.GetHeight(), texture.GetPixels32());
}

std::shared_ptr<Texture2D> ImageIO::LoadImage(std::span<const std::uint8_t> bytes)
{
    int width = 0, height = 0, channels = 0;
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &width, &height, &channels, 4);
    if (!data) {
        Log::Error(std::string("An image does not decode (") + stbi_failure_reason() + "); no texture is made.");
        return nullptr;
    }
    std::vector<Color32> pixels(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const stbi_uc* row = data + std::size_t(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x)
            pixels[std::size_t(y) * width + x] = Color32(row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]);
    }
    stbi_image_free(data);
    return std::make_shared<Texture2D>(width, height, std::move(pixels));
}

std::shared_ptr<Texture2D> ImageIO::LoadImageFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("Cannot open the image " + path.string() + "; no texture is made.");
        return nullptr;
    }
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto texture = LoadImage(bytes);
    if (texture) texture->SetName(path.stem().string());
    return texture;
}

bool ImageIO::WritePNG(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels)
{
    const std::vector<std::uint8_t> png = EncodeToPNG(width, height, pixels);
    if (png.empty()) return false;
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
        Log::Error("Cannot write the image " + path.string() + ".");
        return false;
    }
    return true;
}

}  // namespace engine
