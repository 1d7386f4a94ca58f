#pragma once
#include "engine/core/Color.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class FilterMode
{
    Point,
    Bilinear,
    Trilinear
};

enum class TextureWrapMode
{
    Repeat,
    Clamp
};

/// Anything the renderer can draw from: sprite sheets, raw images, render targets. The id is unique in the process
/// and never reused, so a renderer can key its GPU copies by it; the version rises with every change of the pixels.
class Texture
{
public:
    virtual ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int GetWidth() const { return width; }
    int GetHeight() const { return height; }
    std::uint64_t GetId() const { return id; }
    std::uint64_t GetVersion() const { return version; }
    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// True for targets a camera renders into; their pixels live on the renderer's side.
    virtual bool IsRenderTarget() const { return false; }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

protected:
    Texture(int width, int height);
    void Resize(int newWidth, int newHeight);
    void MarkChanged() { ++version; }

private:
    int width = 0;
    int height = 0;
    std::uint64_t id = 0;
    std::uint64_t version = 1;
    std::string name;
};

/// An RGBA image held in memory. Pixel (0, 0) is the bottom-left one and rows run upwards, so UV (u, v) is pixel
/// (u * width, v * height), as in GL's upload order.
class Texture2D final : public Texture
{
public:
    Texture2D(int width, int height, Color32 fill = Color32(255, 255, 255, 255));
    Texture2D(int width, int height, std::vector<Color32> pixels);

    /// A shared 4x4 white texture: what untextured graphics draw with.
    static const std::shared_ptr<Texture2D>& WhiteTexture();
    /// A shared white disc whose alpha falls off smoothly from the centre to the edge: what particles without a
    /// texture of their own draw with, so they read as soft blobs rather than squares.
    static const std::shared_ptr<Texture2D>& DefaultParticleTexture();

    /// Coordinates are clamped to the image.
    Color32 GetPixel(int x, int y) const;
    /// Bilinear sample at UV (u, v) in [0, 1], clamped.
    Color GetPixelBilinear(float u, float v) const;
    void SetPixel(int x, int y, Color32 color);
    const std::vector<Color32>& GetPixels32() const { return pixels; }
    /// Replaces every pixel; a wrong count logs an error and changes nothing.
    void SetPixels32(std::vector<Color32> newPixels);
    /// Marks the pixels changed, for the renderer to upload again.
    void Apply() { MarkChanged(); }

private:
    std::vector<Color32> pixels;
};

}  // namespace engine
