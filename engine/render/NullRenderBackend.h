#pragma once
#include "engine/render/RenderBackend.h"
#include "engine/render/MipChain.h"
#include "engine/render/SoftwareRasterizer.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

/// The renderer without a GPU, for headless runs and tests. It rasterises into render textures on the CPU
/// (vertex-lit unless a material needs its pixels lit, no image effects), so their read-back shows what the camera saw,
/// and draws the screen (canvases with their clipping and masks included) only while a capture is asked for; otherwise
/// screen draws are counted.
class NullRenderBackend final : public RenderBackend
{
public:
    std::string GetDeviceName() const override { return "Null Device"; }
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass) override;
    void DrawCanvas(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport) override;
    void EndFrame() override {}
    std::vector<Color32> ReadPixels(const RenderTexture* source, PixelRegion region) override;
    void SetScreenCapture(bool capture) override { captureScreen = capture; }

private:
    RasterTarget TargetFor(const CameraPass& pass);
    void DrawItems(RasterTarget& target, const CameraPass& pass, std::span<const DrawItem> items);
    // Each item: its outline shell, its surface, and for x-ray materials its colour where something hides it.
    void DrawSurface(RasterTarget& target, const CameraPass& pass, const DrawItem& item);
    void DrawOutline(RasterTarget& target, const CameraPass& pass, const DrawItem& item, float width);
    void DrawHidden(RasterTarget& target, const CameraPass& pass, const DrawItem& item);
    // Fills `vertices`: the mesh's corners in world and clip space, pushed out along their normals by `pushOut`,
    // coloured by `tint` and lit when `lightVertices`.
    void PrepareVertices(const CameraPass& pass, const DrawItem& item, Color tint, bool lightVertices, float pushOut);
    void DrawMesh(RasterTarget& target, const RasterState& state, const DrawItem& item);
    void DrawCanvasInto(RasterTarget& target, const UIDrawList& list, const Matrix4x4& canvasToClip,
                        PixelRegion viewport);
    // The scene texture's mip levels, made once per version of its pixels (none for render textures).
    const MipChain* MipsFor(const Texture* texture);

    bool captureScreen = false;
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<Color32> screenColor;
    std::vector<float> screenDepth;
    std::vector<std::uint8_t> screenStencil;
    std::vector<RasterVertex> vertices;  // scratch, one mesh at a time
    struct CachedMips
    {
        std::unique_ptr<MipChain> mips;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::uint64_t, CachedMips> mipCache;  // by texture id
    std::uint64_t frame = 0;
};

/// The colour a Skybox clear fills with: this renderer draws no sky box.
constexpr Color SkyColor{0.46f, 0.6f, 0.78f, 1.0f};

}  // namespace engine
