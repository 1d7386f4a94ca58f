#pragma once
#include "engine/core/Color.h"
#include "engine/ui/Texture.h"

#include <memory>
#include <vector>

namespace engine {

enum class RenderTextureFormat
{
    ARGB32,
    Default,
    RGB565,
    ARGBHalf,
    Depth
};

struct RenderTextureDescriptor
{
    int width = 256;
    int height = 256;
    int depthBufferBits = 24;  // any value above 0 gives a depth buffer
    RenderTextureFormat colorFormat = RenderTextureFormat::ARGB32;
    int msaaSamples = 1;
};

/// A texture cameras draw into. Its pixels live in the renderer (the GPU, or the null renderer's memory); read them
/// back with ReadPixels. Hold it by shared pointer: a camera's targetTexture, a raw image and the game share it.
class RenderTexture final : public Texture
{
public:
    RenderTexture(int width, int height, int depthBufferBits = 24,
                  RenderTextureFormat format = RenderTextureFormat::ARGB32);
    explicit RenderTexture(const RenderTextureDescriptor& descriptor);
    ~RenderTexture() override;

    RenderTextureDescriptor GetDescriptor() const { return descriptor; }
    int GetDepth() const { return descriptor.depthBufferBits; }
    RenderTextureFormat GetFormat() const { return descriptor.colorFormat; }
    /// Resizing drops the pixels drawn so far.
    void SetSize(int width, int height);

    /// The renderer makes its buffers on first use; these exist for code written against explicit creation.
    bool Create();
    void Release();
    bool IsCreated() const { return created; }

    /// The target that ReadPixels reads from and Graphics draws into; none means the screen.
    static std::shared_ptr<RenderTexture> GetActive();
    static void SetActive(std::shared_ptr<RenderTexture> texture);

    /// Every pixel as last drawn, bottom row first (width x height); transparent black before any draw.
    std::vector<Color32> ReadPixels() const;
    /// A copy of the pixels as an ordinary texture.
    std::shared_ptr<Texture2D> ToTexture2D() const;

    bool IsRenderTarget() const override { return true; }
    /// Called by the renderer after drawing into it.
    void MarkRendered() { MarkChanged(); }
    /// The null renderer's copy of the pixels and depths (empty until it draws); other backends keep theirs.
    std::vector<Color32>& EditCpuColor() const { return cpuColor; }
    std::vector<float>& EditCpuDepth() const { return cpuDepth; }

private:
    RenderTextureDescriptor descriptor;
    bool created = false;
    mutable std::vector<Color32> cpuColor;
    mutable std::vector<float> cpuDepth;
};

}  // namespace engine
