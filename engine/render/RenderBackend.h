#pragma once
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector3.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Material;
class Mesh;
class RenderTexture;
class Texture;
struct UIDrawList;

/// A rectangle of whole pixels from the bottom-left corner.
struct PixelRegion
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRegion&, const PixelRegion&) = default;
};

enum class CameraClearFlags
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4
};

enum class FogMode
{
    Linear = 1,
    Exponential = 2,
    ExponentialSquared = 3
};

/// A light as the shaders see it: colour already times intensity.
struct LightData
{
    bool directional = true;
    Vector3 direction = Vector3::Forward();  // where the light travels (directional)
    Vector3 position;
    Color color = Color::White();
    float range = 10.0f;
};

constexpr int MaxPointLights = 4;

struct SceneLighting
{
    Color ambient{0.2f, 0.2f, 0.2f, 1.0f};
    bool fog = false;
    FogMode fogMode = FogMode::ExponentialSquared;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
};

/// One mesh draw. Dynamic geometry (particles, lines, trails, sprites) comes in world space with an identity matrix.
struct DrawItem
{
    const Mesh* mesh = nullptr;
    int submesh = 0;
    const Material* material = nullptr;
    Matrix4x4 localToWorld = Matrix4x4::Identity();
    float viewDepth = 0.0f;  // distance along the camera's forward axis, for sorting
    int sortingOrder = 0;    // the renderer's: ahead of distance among transparent draws
    std::optional<LightData> directional;
    std::uint8_t pointLightCount = 0;
    LightData pointLights[MaxPointLights];
    bool receiveShadows = false;               // the directional light's shadow darkens it
    bool softParticle = false;                 // fades where it nears the scene behind it, when soft particles are on
    const Texture* fallbackTexture = nullptr;  // drawn in place of the material's main texture when it has none
    std::uint64_t reflectionProbe = 0;         // the probe lit surfaces reflect (0: the plain sky)
    std::uint64_t blendProbe = 0;              // the next probe, blended in near the first one's faces (0: none)
};

/// A reflection probe's box, as draws blend and project its cubemap.
struct ProbeVolume
{
    std::uint64_t probe = 0;
    Vector3 center;  // the probe's place, the middle of its box
    Vector3 halfSize;
    float blendDistance = 0.0f;
    bool boxProjection = false;
};

/// The shadow of the camera's shadow-casting directional light: the casters drawn into a depth map seen from the
/// light, which receivers then look up.
struct ShadowPass
{
    int resolution = 0;                               // the depth map's size; 0: no shadow in this pass
    Matrix4x4 worldToShadow = Matrix4x4::Identity();  // world to the light's clip space
    bool soft = true;                                 // filtered edges (Hard shadows take one sample)
    float strength = 1.0f;
    float fadeStart = 0.0f;  // shadows fade out between these distances from the camera
    float fadeEnd = 0.0f;
    std::span<const DrawItem> casters;
};

/// A face of a reflection probe's cubemap that a pass draws into instead of a target.
struct ProbeFace
{
    std::uint64_t probe = 0;  // 0: the pass draws a camera
    int face = 0;             // +X, -X, +Y, -Y, +Z, -Z
    int resolution = 0;
};

/// Everything a backend needs to draw one camera.
struct CameraPass
{
    Matrix4x4 worldToCamera = Matrix4x4::Identity();  // camera space looks down -Z, as GL's does
    Matrix4x4 projection = Matrix4x4::Identity();
    Vector3 position;
    RenderTexture* target = nullptr;  // none: the screen
    int targetWidth = 0;
    int targetHeight = 0;
    PixelRegion viewport;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    SceneLighting lighting;
    std::span<const DrawItem> opaque;             // front to back
    std::span<const DrawItem> transparent;        // back to front
    std::span<const UIDrawList* const> canvases;  // world-space canvases, depth-tested after the transparent draws
    std::span<const Material* const> effects;     // full-screen passes after the scene, in order
    float time = 0.0f;
    ShadowPass shadow;
    int msaaSamples = 0;                        // multisampling of the scene (0: none)
    bool softParticles = false;                 // soft-particle draws fade near the scene's depth
    bool reflections = false;                   // lit draws reflect their probe's cubemap, else the plain sky
    std::span<const ProbeVolume> probeVolumes;  // the boxes of the probes the draws name
    ProbeFace probeFace;
};

/// How scene textures are uploaded and sampled.
struct TextureQuality
{
    int masterTextureLimit = 0;  // textures halved this many times
    int anisotropy = 1;          // the most anisotropic samples asked for
    friend bool operator==(const TextureQuality&, const TextureQuality&) = default;
};

struct RenderStats
{
    int cameras = 0;
    int drawCalls = 0;
    int triangles = 0;
    int canvasBatches = 0;
};

/// The drawing side of the renderer: a null backend (memory, for headless runs and tests) or the GL one.
class RenderBackend
{
public:
    virtual ~RenderBackend() = default;

    virtual std::string GetDeviceName() const = 0;
    /// The screen (the render resolution) is width x height pixels this frame.
    virtual void BeginFrame(int screenWidth, int screenHeight) = 0;
    virtual void DrawCamera(const CameraPass& pass) = 0;
    /// `canvasToClip` takes canvas space to clip space; `viewport` is the part of the screen it covers.
    virtual void DrawCanvas(const UIDrawList& list, const Matrix4x4& canvasToClip, PixelRegion viewport) = 0;
    virtual void EndFrame() = 0;
    /// Pixels of a render texture (none: the screen as last drawn), bottom row first; the region is clamped.
    virtual std::vector<Color32> ReadPixels(const RenderTexture* source, PixelRegion region) = 0;
    /// Whether drawing to the screen costs anything; the null backend only rasterises the screen on request.
    virtual void SetScreenCapture(bool capture) { (void)capture; }
    /// Whether it draws shadow passes; when not, the renderer spends nothing gathering their casters.
    virtual bool DrawsShadows() const { return false; }
    /// Whether it keeps reflection probes' cubemaps; when not, the renderer draws no probe faces.
    virtual bool DrawsReflections() const { return false; }
    /// Applied to the textures drawn from here on (those uploaded before are uploaded again).
    void SetTextureQuality(const TextureQuality& quality) { textureQuality = quality; }
    const TextureQuality& GetTextureQuality() const { return textureQuality; }

    RenderStats GetStats() const { return stats; }

protected:
    RenderStats stats;
    TextureQuality textureQuality;
};

}  // namespace engine
