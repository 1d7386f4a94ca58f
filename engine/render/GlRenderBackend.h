#pragma once
#include "engine/render/RenderBackend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Material;
class Texture;
class Texture2D;
namespace text {
class GlyphAtlas;
}

/// The OpenGL 3.3 core backend (written within what GLES 3.0 also has). It needs a current GL context for its
/// whole life: the window makes it after the context and ends it before the context goes. The screen is drawn
/// into an off-screen buffer at the render resolution; PresentTo scales it into the window.
class GlRenderBackend final : public RenderBackend
{
public:
    GlRenderBackend();
    ~GlRenderBackend() override;
    GlRenderBackend(const GlRenderBackend&) = delete;
    GlRenderBackend& operator=(const GlRenderBackend&) = delete;

    /// False when a shader did not compile (the error is logged); the backend then draws nothing.
    bool IsReady() const { return ready; }
    std::string GetDeviceName() const override;
    void BeginFrame(int screenWidth, int screenHeight) override;
    void DrawCamera(const CameraPass& pass) override;
    void DrawCanvas(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport) override;
    void EndFrame() override;
    std::vector<Color32> ReadPixels(const RenderTexture* source, PixelRegion region) override;
    bool DrawsShadows() const override { return true; }
    bool DrawsReflections() const override { return true; }

    /// Copies the screen buffer, scaled, into the default framebuffer of `windowWidth` x `windowHeight`.
    void PresentTo(int windowWidth, int windowHeight);
    /// Frees every GL object now, while the context still exists; the backend draws nothing afterwards.
    void ReleaseGpu();

private:
    struct Program;
    struct MeshBuffers;
    struct GpuTexture;
    struct Framebuffer;
    struct DepthTarget;
    struct MultisampleTarget;
    struct ProbeCube;

    bool BuildPrograms();
    Framebuffer& ScreenBuffer();
    Framebuffer& TargetBuffer(const RenderTexture& texture);
    Framebuffer& ScratchBuffer(int index, int width, int height);
    void Clear(const CameraPass& pass);
    void DrawItems(const CameraPass& pass, std::span<const DrawItem> items, bool transparent);
    // Surface: the material's look; Hidden: the x-ray colour where something nearer hides it; Outline: the mesh
    // pushed out by the outline width in the x-ray colour, behind the surface.
    enum class ItemPass
    {
        Surface,
        Hidden,
        Outline
    };
    void DrawItem(const CameraPass& pass, const engine::DrawItem& item, ItemPass which);
    // The tattoo layer, its brightness and the shine (texture unit 1).
    void SetTattoo(Program& program, const Material& material);
    void DrawCanvasBatches(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport,
                           bool depthTested);
    void ApplyEffects(const CameraPass& pass, Framebuffer& sceneBuffer, Framebuffer& destination);
    // What every full-screen pass of a camera reads besides its source.
    struct EffectView
    {
        PixelRegion size;  // the viewport's size, at the origin
        float nearPlane = 0.3f, farPlane = 1000.0f;
        float tanX = 1.0f, tanY = 1.0f;  // the view's half extents at distance 1
        float time = 0.0f;
        unsigned depth = 0;  // the scene's depth texture
    };
    void RunEffect(Program& program, const Material& material, const Framebuffer& source, const EffectView& view);
    struct TemporalHistory;
    const Framebuffer& ResolveTemporal(const Material& material, const Framebuffer& source, const EffectView& view);
    // The quality options' passes.
    void DrawShadowMap(const ShadowPass& shadow);
    void SetSurfaceQualityUniforms(const CameraPass& pass, const Framebuffer& sceneBuffer);
    int SupportedSamples(int asked);
    unsigned MultisampleFor(const Framebuffer& single, int samples);
    void CopyIntoMultisample(const Framebuffer& from, PixelRegion viewport, bool withDepth);
    void ResolveMultisample(const Framebuffer& into, PixelRegion viewport);
    void CopySceneDepth(unsigned fromFbo, const Framebuffer& sceneBuffer, PixelRegion viewport);
    // Reflection probes: a face is drawn into `probeBuffer`, then copied into the probe's cubemap.
    Framebuffer& ProbeBuffer(int resolution);
    void CopyIntoProbe(const ProbeFace& face, const Framebuffer& drawn);
    void BindReflection(const CameraPass& pass, const engine::DrawItem& item);
    void UploadTexture(GpuTexture& slot, const Texture2D& image, int limit, bool scene);
    Program& EffectProgram(const std::string& name);
    MeshBuffers& MeshFor(const Mesh& mesh);
    /// Scene textures are mipmapped and take the texture quality (limit, anisotropy); the UI's keep their full size
    /// and are mipmapped only when trilinear.
    unsigned TextureFor(const Texture* texture, bool scene = false);
    unsigned GlyphPageFor(const text::GlyphAtlas& atlas, int page);
    void PurgeUnused();

    bool ready = false;
    bool released = false;
    std::uint64_t frame = 0;
    int screenWidth = 1;
    int screenHeight = 1;
    std::unique_ptr<Program> meshProgram;
    std::unique_ptr<Program> uiProgram;
    std::unique_ptr<Program> shadowProgram;
    std::unique_ptr<Program> copyIntoProgram;
    std::unique_ptr<DepthTarget> shadowMap;
    std::unique_ptr<DepthTarget> noShadow;  // bound when a pass has none: the shadow sampler always has a map
    std::vector<std::unique_ptr<MultisampleTarget>> multisamples;  // by size and sample count
    MultisampleTarget* multisample = nullptr;                      // the one the current camera draws into
    // The buffer the multisampled image was last resolved into, while the two still match: a camera drawing over
    // it next (a weapon camera over the world) goes on from the multisampled image instead of copying it back.
    const Framebuffer* multisampleMirrors = nullptr;
    std::unique_ptr<Framebuffer> sceneDepth;  // the opaque scene's depth, for soft particles to read
    std::unique_ptr<Framebuffer> probeBuffer;
    std::unordered_map<std::uint64_t, std::unique_ptr<ProbeCube>> probeCubes;
    int maxSamples = 0;
    float maxAnisotropy = 1.0f;  // 1: the extension is missing
    std::unordered_map<std::string, std::unique_ptr<Program>> effectPrograms;
    std::unordered_map<std::uint64_t, std::unique_ptr<MeshBuffers>> meshes;
    std::unordered_map<std::uint64_t, std::unique_ptr<GpuTexture>> textures;
    std::unordered_map<std::uint64_t, std::unique_ptr<Framebuffer>> targets;
    std::unordered_map<const void*, std::vector<std::unique_ptr<GpuTexture>>> glyphPages;
    std::unique_ptr<Framebuffer> screen;
    std::unique_ptr<Framebuffer> scratch[2];
    std::unordered_map<const Material*, TemporalHistory> histories;  // by the anti-aliasing effect's material
    unsigned whiteTexture = 0;
    unsigned emptyVao = 0;
    unsigned uiVao = 0, uiVbo = 0, uiEbo = 0;
    std::vector<std::uint8_t> uploadScratch;
};

}  // namespace engine
