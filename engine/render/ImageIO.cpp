/*
 * Turns pixel arrays into PNG bytes and image bytes into textures, with file versions of both.
 * Saving runs from WritePNG through EncodeToPNG, which packs the rows with Deflated and wraps them
 * in chunks; loading runs from LoadImageFile through LoadImage, which decodes with stb_image.
 * Failures are logged where they are found and passed up as an empty vector, a null pointer or
 * false. Downscale stands apart and works on pixels in memory.
 */
#include "engine/render/ImageIO.h"

#include "engine/core/Log.h"

#include <stb_image.h>
#include <zlib.h>

#include <algorithm>
#include <array>

#include <fstream>
#include <iterator>
#include <string>

namespace engine {
namespace {
// PNG stores its integers most significant byte first, whatever the machine's own order:
// 0x00000102 appends 00 00 01 02.
void AppendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(value >> shift));
}

// Writes one PNG chunk: length, four type letters, data, checksum. The array of five holds the
// letters and the terminator, so a type of another length does not compile; the terminator is not
// written.
void AppendChunk(std::vector<std::uint8_t>& out, const char (&type)[5], std::span<const std::uint8_t> data)
{
    AppendBigEndian(out, std::uint32_t(data.size()));
    // The checksum covers the type and the data but not the length, so its start is marked after
    // the length is out.
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    AppendBigEndian(out, std::uint32_t(crc));
}

// Rows top to bottom, each with the "sub" filter (a byte minus the same channel of the pixel to its left), which
// suits flat pictures and costs one pass; then deflated at the fastest level.
std::vector<std::uint8_t> Deflated(int width, int height, std::span<const Color32> pixels)
{
    // Each row has one extra byte in front for its filter number: a row two pixels wide takes 9
    // bytes.
    const std::size_t stride = std::size_t(width) * 4 + 1;
    std::vector<std::uint8_t> rows(stride * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = rows.data() + std::size_t(y) * stride;
        const auto* source = reinterpret_cast<const std::uint8_t*>(pixels.data() + std::size_t(height - 1 - y) * width);
        row[0] = 1;
        // The first pixel has no left neighbour, so its four bytes are stored as they are.
        // Differences wrap at 256, and the decoder's addition wraps back: 10 - 20 is stored as
        // 246, and 246 + 20 gives 10 again.
        for (std::size_t i = 0; i < std::size_t(width) * 4; ++i)
            row[i + 1] = std::uint8_t(source[i] - (i >= 4 ? source[i - 4] : 0));
    }
    // compressBound gives the largest size the result can have, so the buffer cannot be too short.
    // compress2 then overwrites size with the real length, which the resize below needs.
    uLongf size = compressBound(uLong(rows.size()));
    std::vector<std::uint8_t> packed(size);
    if (compress2(packed.data(), &size, rows.data(), uLong(rows.size()), Z_BEST_SPEED) != Z_OK) return {};
    packed.resize(size);
    return packed;
}
}  // namespace

std::vector<std::uint8_t> ImageIO::EncodeToPNG(int width, int height, std::span<const Color32> pixels)
{
    // The signs are tested first, since a negative size would become huge in the cast. Deflated
    // reads width * height pixels without a check of its own and relies on this one.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height)) {
        Log::Error("Cannot encode a " + std::to_string(width) + "x" + std::to_string(height) + " PNG from " +
                   std::to_string(pixels.size()) + " pixels.");
        return {};
    }
    // Deflated reads the colours as raw bytes, four to a pixel.
    static_assert(sizeof(Color32) == 4);
    const std::vector<std::uint8_t> image = Deflated(width, height, pixels);
    if (image.empty()) {
        Log::Error("Cannot compress a " + std::to_string(width) + "x" + std::to_string(height) + " PNG.");
        return {};
    }
    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    AppendBigEndian(header, std::uint32_t(width));
    AppendBigEndian(header, std::uint32_t(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits a channel, RGBA, deflate, adaptive filters, no interlace
    AppendChunk(out, "IHDR", header);
    AppendChunk(out, "IDAT", image);
    AppendChunk(out, "IEND", {});
    return out;
}

std::vector<std::uint8_t> ImageIO::EncodeToPNG(const Texture2D& texture)
{
    return EncodeToPNG(texture.GetWidth(), texture.GetHeight(), texture.GetPixels32());
}

std::shared_ptr<Texture2D> ImageIO::LoadImage(std::span<const std::uint8_t> bytes)
{
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the row step of width * 4 below
    // relies on.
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
    // The buffer belongs to stb_image and is released once its pixels are copied.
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
    // The name is the file name without folder or extension: "icons/sword.png" gives "sword".
    if (texture) texture->SetName(path.stem().string());
    return texture;
}

bool ImageIO::WritePNG(const std::filesystem::path& path, int width, int height, std::span<const Color32> pixels)
{
    const std::vector<std::uint8_t> png = EncodeToPNG(width, height, pixels);
    if (png.empty()) return false;
    std::error_code error;
    // With an error code the call does not throw. The code is not looked at: if the folder is
    // missing after all, the file does not open and the test below reports it.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
    if (!out) {
        Log::Error("Cannot write the image " + path.string() + ".");
        return false;
    }
    return true;
}

std::vector<Color32> ImageIO::Downscale(std::span<const Color32> pixels, int& width, int& height, int halvings)
{
    std::vector<Color32> image(pixels.begin(), pixels.end());
    // Stops early once the image is a single pixel, so a large `halvings` does no harm.
    for (int step = 0; step < halvings && (width > 1 || height > 1); ++step) {
        const int w = std::max(width / 2, 1), h = std::max(height / 2, 1);
        std::vector<Color32> half(std::size_t(w) * std::size_t(h));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // The clamps matter when a side is already 1: both samples then fall on the same
                // column or row, which counts twice, so dividing by 4 still gives the mean.
                const int x0 = std::min(x * 2, width - 1), x1 = std::min(x * 2 + 1, width - 1);
                const int y0 = std::min(y * 2, height - 1), y1 = std::min(y * 2 + 1, height - 1);
                int sum[4] = {};
                for (const int sy : {y0, y1})
                    for (const int sx : {x0, x1}) {
                        const Color32 c = image[std::size_t(sy) * std::size_t(width) + std::size_t(sx)];
                        sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                    }
                // Adding 2 first rounds to the nearest value: a sum of 10 gives 3, where plain
                // division would give 2.
                half[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                    Color32(std::uint8_t((sum[0] + 2) / 4), std::uint8_t((sum[1] + 2) / 4),
                            std::uint8_t((sum[2] + 2) / 4), std::uint8_t((sum[3] + 2) / 4));
            }
        image = std::move(half);
        // The size changes after the whole step, because the loops index the old image by its old
        // width.
        width = w;
        height = h;
    }
    return image;
}

}  // namespace engine
