#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector2.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/QualitySettings.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class ImageEffect;
class Light;
class Material;
class ParticleSystem;
class ReflectionProbe;
struct CameraView;
class RenderTexture;
class Renderer;
struct UIDrawList;

struct ScreenState
{
    int width = 1920;  // the render resolution
    int height = 1080;
    bool fullScreen = false;
    int nativeWidth = 1920;
    int nativeHeight = 1080;
    int windowWidth = 1920;  // the window's drawable pixels (a phone's screen)
    int windowHeight = 1080;
    bool resolutionSet = false;    // SetResolution or SetResolutionScale was called
    float resolutionScale = 0.0f;  // above 0: the resolution is the window's size times this, following it
    bool changed = false;          // the window has not applied the last full-screen or resolution change yet

    void SetWindowSize(int drawableWidth, int drawableHeight)
    {
        windowWidth = drawableWidth;
        windowHeight = drawableHeight;
        FollowWindow();
    }
    // The resolution from the window's size, unless a fixed one was asked for.
    void FollowWindow()
    {
        if (resolutionSet && resolutionScale <= 0.0f) return;
        const float scale = resolutionSet ? resolutionScale : 1.0f;
        width = std::max(1, static_cast<int>(static_cast<float>(windowWidth) * scale));
        height = std::max(1, static_cast<int>(static_cast<float>(windowHeight) * scale));
    }
};

struct QualityState
{
    int level = 4;
    int vSyncCount = 1;
    int masterTextureLimit = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    ShadowResolution shadowResolution = ShadowResolution::Medium;
    bool realtimeReflectionProbes = true;
    bool softParticles = true;
    float shadowDistance = 30.0f;  // how far from the camera shadows are drawn
};

/// The renderer of one engine: it keeps the enabled cameras, renderers, lights and particle systems, and in the
/// frame's render step draws the cameras by depth (each with its image effects), then the UI canvases, through a
/// backend (the null one until a window attaches the GL one).
class RenderSystem final : public Subsystem
{
public:
    RenderSystem();
    ~RenderSystem() override;

    static RenderSystem& Get();

    void SetBackend(std::shared_ptr<RenderBackend> backend);
    RenderBackend& GetBackend() const { return *backend; }

    SceneLighting environment;  // ambient light and fog
    ScreenState screen;
    QualityState quality;

    /// Writes the next frame's screen to a PNG file at the end of that frame.
    void RequestScreenshot(std::filesystem::path path);
    /// Counts of the last frame.
    RenderStats GetLastStats() const { return lastStats; }
    /// Frames drawn so far; a renderer drawn in the last one is visible.
    std::uint64_t GetRenderedFrame() const { return renderedFrame; }

    std::vector<Camera*> GetCameras() const;
    /// The first enabled camera tagged "MainCamera", or none; no allocation.
    Camera* FindMainCamera() const;
    void RenderCameraNow(Camera& camera);
    std::shared_ptr<RenderTexture> activeTexture;

    // Called by the components as they are enabled and disabled.
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(Renderer& renderer);
    void Unregister(Renderer& renderer);
    void Register(Light& light);
    void Unregister(Light& light);
    void Register(ParticleSystem& system);
    void Unregister(ParticleSystem& system);
    void Register(ReflectionProbe& probe);
    void Unregister(ReflectionProbe& probe);

    void OnFrameStart() override;
    void OnRender() override;

private:
    void StepParticles();
    void DrawCamera(Camera& camera);
    // Draws the next face of the probes' cubemaps: one a frame, taking the probes in turn.
    void UpdateReflectionProbes();
    void DrawProbeFace(ReflectionProbe& probe);
    void FillPass(CameraPass& pass, const CameraView& view, int cullingMask, const Camera* camera,
                  const Light* shadowLight);
    void CollectDraws(const CameraView& cameraView, int cullingMask, const Camera* camera, const Light* shadowLight);
    // The two probes a renderer reflects: those whose boxes it touches, first the nearest of those holding its
    // middle.
    void AssignProbes(std::size_t first, std::size_t end, const Bounds& bounds);
    void CollectProbeVolumes();
    // Probes are drawn and reflected: the option is on, the level draws costly effects, the backend keeps cubes.
    bool ReflectionsLive() const;
    void AssignLights(int layer, std::size_t first, std::size_t end, const Light* shadowLight, bool receive);
    const Light* FindShadowLight(const Camera& camera) const;
    void PrepareShadow(Camera& camera, const Light& light, ShadowPass& shadow);
    void SortDraws();
    void CollectEffects(Camera& camera);
    void CollectWorldCanvases(Camera& camera);
    void DrawCanvases();
    void WriteScreenshot();

    std::shared_ptr<RenderBackend> backend;
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<ParticleSystem>> particleSystems;
    std::vector<Ref<ReflectionProbe>> probes;
    std::size_t probeCursor = 0;  // the probe whose face is drawn next

    // Per-frame and per-camera scratch, kept to avoid allocating each frame.
    std::vector<Camera*> cameraOrder;
    std::vector<DrawItem> draws;
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
    std::vector<DrawItem> shadowCasters;
    std::vector<std::pair<std::size_t, std::size_t>> rendererDraws;  // per renderer: its range of `draws`
    std::vector<Bounds> rendererBounds;                              // per renderer with draws: its bounds
    std::vector<ProbeVolume> probeVolumes;
    std::vector<const Material*> effects;
    Vector2 jitter;  // the camera's image shift its effects asked for this frame
    std::vector<const UIDrawList*> worldCanvases;
    std::vector<Light*> frameLights;

    int uiScreenWidth = 1920;  // the screen size last handed to the UI (its own default at first)
    int uiScreenHeight = 1080;
    std::optional<std::filesystem::path> screenshotPath;
    RenderStats lastStats;
    std::uint64_t renderedFrame = 0;
};

}  // namespace engine
