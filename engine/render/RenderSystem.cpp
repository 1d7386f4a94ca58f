/*
 * Draws each frame: it steps particles, gathers the live lights and cameras, refreshes at most one
 * reflection probe face, draws the cameras and then the screen-space canvases through the backend.
 * For each camera, FillPass culls the renderers into one flat list, gives the draws their lights
 * and probes, and sorts copies of them; PrepareShadow reuses that list, so it has to run
 * afterwards. A pass holds spans into member vectors that the next camera overwrites, so it is
 * good only until its own backend call returns. Registered objects are held as references that can
 * read null, which is why the walks over them check.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector4.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShadowFrustum.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UISystem.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
// The six planes of a view-projection matrix, each pointing inwards (a x + b y + c z + d >= 0 inside).
struct Frustum
{
    Vector4 planes[6];

    // A point is inside the clip volume when -w <= x <= w, and likewise for y and z. Each
    // inequality becomes a plane by adding a row to the w row or subtracting it: with x = 3 and w
    // = 5 the first two planes give 8 and 2, both inside. The planes are not normalised, so their
    // values serve as a sign test and not as distances.
    explicit Frustum(const Matrix4x4& viewProjection)
    {
        const Vector4 r0 = viewProjection.GetRow(0), r1 = viewProjection.GetRow(1);
        const Vector4 r2 = viewProjection.GetRow(2), r3 = viewProjection.GetRow(3);
        const auto add = [](Vector4 a, Vector4 b) { return Vector4(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); };
        const auto sub = [](Vector4 a, Vector4 b) { return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); };
        planes[0] = add(r3, r0);
        planes[1] = sub(r3, r0);
        planes[2] = add(r3, r1);
        planes[3] = sub(r3, r1);
        planes[4] = add(r3, r2);
        planes[5] = sub(r3, r2);
    }

    // Conservative: a box is rejected only when it lies wholly outside a single plane. A large box
    // near a corner of the frustum can pass without touching it, which costs a draw but never
    // loses a visible one.
    bool Intersects(const Bounds& box) const
    {
        for (const Vector4& plane : planes) {
            // The box corner furthest along the plane's normal.
            const Vector3 corner{plane.x >= 0.0f ? box.Max().x : box.Min().x,
                                 plane.y >= 0.0f ? box.Max().y : box.Min().y,
                                 plane.z >= 0.0f ? box.Max().z : box.Min().z};
            if (plane.x * corner.x + plane.y * corner.y + plane.z * corner.z + plane.w < 0.0f) return false;
        }
        return true;
    }
};

// Rounds the two edges, not the width, so that neighbouring rectangles meet. Rectangles spanning 0
// to 100.5 and 100.5 to 201 become 0 to 101 and 101 to 201, where rounding each width would give
// 101 twice and overrun by a pixel.
PixelRegion ToRegion(const Rect& rect)
{
    const int x = int(std::lround(rect.x)), y = int(std::lround(rect.y));
    return {x, y, int(std::lround(rect.XMax())) - x, int(std::lround(rect.YMax())) - y};
}

// Removes the entry for this object by address and keeps the order of the rest, which the stable
// sorts fall back on for ties. An object that is not in the list is ignored.
template <class T>
void RemoveRef(std::vector<Ref<T>>& list, T& item)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const Ref<T>& ref) { return ref.Get() == &item; });
    if (found != list.end()) list.erase(found);
}

// Registering twice has no effect, so an object is never drawn or stepped twice in a frame.
template <class T>
void AddRef(std::vector<Ref<T>>& list, T& item)
{
    const bool present = std::any_of(list.begin(), list.end(), [&](const Ref<T>& ref) { return ref.Get() == &item; });
    if (!present) list.emplace_back(&item);
}

// Ranks lights by their strongest channel: intensity 2 with colour (0.5, 0.2, 0.1) gives 1.0.
float Brightness(const Light& light) { return light.intensity * light.color.MaxColorComponent(); }

LightData ToLightData(const Light& light)
{
    LightData data;
    data.directional = light.type == LightType::Directional;
    data.direction = light.GetTransform()->GetForward();
    data.position = light.GetTransform()->GetPosition();
    data.color = light.color * light.intensity;
    // Intensity is meant for the colour channels alone, so alpha is set back to one after the
    // scaling.
    data.color.a = 1.0f;
    data.range = light.range;
    return data;
}

// The camera is null when a probe face is being drawn, so whatever collects draws with this view
// has to allow for that.
RenderView MakeRenderView(const Camera* camera, const CameraView& cameraView)
{
    RenderView view;
    view.camera = camera;
    view.position = cameraView.position;
    view.forward = cameraView.rotation * Vector3::Forward();
    view.right = cameraView.rotation * Vector3::Right();
    view.up = cameraView.rotation * Vector3::Up();
    view.time = Time::TimeSinceStart();
    return view;
}

// The faces of a GL cubemap, each as the direction it looks along, its up and its right. Seen from inside, a face
// is a mirror image of what a camera looking that way sees.
struct CubeFace
{
    Vector3 forward, up, right;
};
// Indexed by the probe's next face, so the order has to stay +X, -X, +Y, -Y, +Z, -Z.
constexpr CubeFace CubeFaces[6] = {
    {{1, 0, 0}, {0, -1, 0}, {0, 0, -1}}, {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}},
    {{0, -1, 0}, {0, 0, -1}, {1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}},  {{0, 0, -1}, {0, -1, 0}, {-1, 0, 0}},
};

// World to the face's view space (looking down -Z), with the face's own right and up as x and y.
Matrix4x4 FaceWorldToCamera(const CubeFace& face, Vector3 position)
{
    // Each row is an axis with the position's share taken off. For the +X face at (5, 0, 0), the
    // third row is (-1, 0, 0, 5), so the world point (8, 0, 0) gets z = -3: three units ahead, as
    // the view looks down -Z.
    Matrix4x4 view = Matrix4x4::Identity();
    const auto row = [&](Vector3 axis) { return Vector4(axis.x, axis.y, axis.z, -Vector3::Dot(axis, position)); };
    view.SetRow(0, row(face.right));
    view.SetRow(1, row(face.up));
    view.SetRow(2, row(face.forward * -1.0f));
    return view;
}

// Opaque lit surfaces throw shadows; unlit, blended and additive draws (sprites, particles, lines) do not.
bool CastsShadow(const DrawItem& item)
{
    const ShaderKind kind = item.material->GetShader()->GetKind();
    const bool lit = kind == ShaderKind::Lit || kind == ShaderKind::XRay || kind == ShaderKind::RimLight ||
                     kind == ShaderKind::Tattoo;
    // The same limit as in SortDraws: a queue of 2500 or more is drawn as transparent and throws
    // no shadow.
    return lit && item.material->GetRenderQueue() < 2500;
}
}  // namespace

RenderSystem::RenderSystem() : backend(std::make_shared<NullRenderBackend>()) {}

RenderSystem::~RenderSystem() = default;

RenderSystem& RenderSystem::Get() { return Engine::Current().GetSubsystem<RenderSystem>(); }

void RenderSystem::SetBackend(std::shared_ptr<RenderBackend> value)
{
    // Null puts the null backend back, so the rest of the class can use the pointer without
    // checking it.
    backend = value ? std::move(value) : std::make_shared<NullRenderBackend>();
}

// Only stores the path; the file is written at the end of the next OnRender. A second request
// before then replaces the first.
void RenderSystem::RequestScreenshot(std::filesystem::path path) { screenshotPath = std::move(path); }

std::vector<Camera*> RenderSystem::GetCameras() const
{
    std::vector<Camera*> result;
    result.reserve(cameras.size());
    for (const Ref<Camera>& camera : cameras)
        if (Camera* live = camera.Get()) result.push_back(live);
    return result;
}

// The first registered camera with the tag wins, whether or not it draws to a texture; null when
// there is none.
Camera* RenderSystem::FindMainCamera() const
{
    for (const Ref<Camera>& camera : cameras)
        if (Camera* live = camera.Get(); live && live->CompareTag("MainCamera")) return live;
    return nullptr;
}

void RenderSystem::Register(Camera& camera) { AddRef(cameras, camera); }
void RenderSystem::Unregister(Camera& camera) { RemoveRef(cameras, camera); }
void RenderSystem::Register(Renderer& renderer) { AddRef(renderers, renderer); }
void RenderSystem::Unregister(Renderer& renderer) { RemoveRef(renderers, renderer); }
void RenderSystem::Register(Light& light) { AddRef(lights, light); }
void RenderSystem::Unregister(Light& light) { RemoveRef(lights, light); }
void RenderSystem::Register(ParticleSystem& system) { AddRef(particleSystems, system); }
void RenderSystem::Unregister(ParticleSystem& system) { RemoveRef(particleSystems, system); }
void RenderSystem::Register(ReflectionProbe& probe) { AddRef(probes, probe); }
void RenderSystem::Unregister(ReflectionProbe& probe) { RemoveRef(probes, probe); }

void RenderSystem::OnFrameStart()
{
    // Only a change of the screen reaches the UI, so a size the UI was given directly stays until then.
    if (screen.width == uiScreenWidth && screen.height == uiScreenHeight) return;
    auto* ui = Engine::Current().FindSubsystem<UISystem>();
    // Returns before the size is recorded, so the next frame tries again until a UI system exists.
    if (!ui) return;
    ui->SetScreenSize({float(screen.width), float(screen.height)});
    uiScreenWidth = screen.width;
    uiScreenHeight = screen.height;
}

void RenderSystem::OnRender()
{
    ++renderedFrame;
    // Has to come before any drawing, because the null backend rasterises the screen only when a
    // capture is asked for.
    backend->SetScreenCapture(screenshotPath.has_value());
    backend->SetTextureQuality({quality.masterTextureLimit, QualitySettings::GetAnisotropicLevel()});
    backend->BeginFrame(screen.width, screen.height);

    // Particles and renderers advance here once a frame, ahead of all passes, so several cameras
    // and probe faces see the same state and nothing is stepped twice.
    StepParticles();
    for (const Ref<Renderer>& renderer : renderers)
        if (Renderer* live = renderer.Get()) live->PrepareFrame();

    frameLights.clear();
    for (const Ref<Light>& light : lights)
        if (Light* live = light.Get()) frameLights.push_back(live);

    // Cameras that draw into textures go first, so the screen's cameras and the UI can show what they drew.
    cameraOrder.clear();
    for (const Ref<Camera>& camera : cameras)
        if (Camera* live = camera.Get()) cameraOrder.push_back(live);
    // Within each group the lower depth is drawn first, and equal depths keep their order of
    // registration.
    std::stable_sort(cameraOrder.begin(), cameraOrder.end(), [](const Camera* a, const Camera* b) {
        const bool aTexture = a->targetTexture != nullptr, bTexture = b->targetTexture != nullptr;
        if (aTexture != bTexture) return aTexture;
        return a->depth < b->depth;
    });
    // Runs before the cameras, so their reflections can already use this frame's new face. It
    // needs the light list filled above.
    UpdateReflectionProbes();
    for (std::size_t i = 0; i < cameraOrder.size(); ++i)
        DrawCamera(*cameraOrder[i]);

    DrawCanvases();
    backend->EndFrame();
    lastStats = backend->GetStats();
    // Reads the screen back only after the frame has ended, when the cameras and canvases are all
    // in it.
    WriteScreenshot();
}

// Draws one camera outside the frame loop, with no particle step, PrepareFrame or probe update.
// The lights are gathered anew because the raw pointers left from the last frame may point to
// destroyed lights. It overwrites the shared working lists, so it must not be called while another
// camera's pass is being built or drawn.
void RenderSystem::RenderCameraNow(Camera& camera)
{
    frameLights.clear();
    for (const Ref<Light>& light : lights)
        if (Light* live = light.Get()) frameLights.push_back(live);
    DrawCamera(camera);
}

void RenderSystem::StepParticles()
{
    // The index stays valid if a step registers another system and the vector reallocates; a
    // system added that way is stepped in the same loop.
    for (std::size_t i = 0; i < particleSystems.size(); ++i)
        if (ParticleSystem* system = particleSystems[i].Get()) system->StepFrame();
}

void RenderSystem::DrawCamera(Camera& camera)
{
    const CameraView view = camera.GetCameraView();
    CameraPass pass;
    pass.target = camera.targetTexture.get();
    pass.targetWidth = pass.target ? pass.target->GetWidth() : screen.width;
    pass.targetHeight = pass.target ? pass.target->GetHeight() : screen.height;
    pass.viewport = ToRegion(view.pixelRect);
    // An empty viewport ends here, before anything is collected, and the target is not marked as
    // rendered.
    if (pass.viewport.width <= 0 || pass.viewport.height <= 0) return;
    pass.clearFlags = camera.clearFlags;
    pass.background = camera.backgroundColor;
    // Cameras drawing into textures (icons, previews) get the screen's quality options; their shadows cost a depth
    // pass each, so they wait for the levels that draw the costly effects.
    const bool shadows = backend->DrawsShadows() && (!pass.target || QualitySettings::GetCostlyEffects());
    const Light* shadowLight = shadows ? FindShadowLight(camera) : nullptr;
    pass.msaaSamples = QualitySettings::GetAntiAliasing();
    pass.softParticles = quality.softParticles;
    // Has to be set before FillPass, which reads it to decide whether the draws are given probes.
    pass.reflections = ReflectionsLive();
    FillPass(pass, view, camera.cullingMask, &camera, shadowLight);
    // Comes after FillPass because it reuses the draws collected there. SortDraws works on copies,
    // so the index ranges kept for each renderer still hold.
    if (shadowLight) PrepareShadow(camera, *shadowLight, pass.shadow);
    CollectEffects(camera);
    // CollectEffects has just set the jitter for this camera. Clip space is 2 units wide, so half
    // a pixel in a 1000 pixel viewport becomes 2 * 0.5 / 1000 = 0.001.
    if (jitter != Vector2()) {
        // A shift in clip space moves the whole image by the sub-pixel offset; the culling above used the real view.
        const Matrix4x4 shift = Matrix4x4::Translate(
            Vector3(2.0f * jitter.x / float(pass.viewport.width), 2.0f * jitter.y / float(pass.viewport.height), 0.0f));
        pass.projection = shift * pass.projection;
    }
    CollectWorldCanvases(camera);
    pass.canvases = worldCanvases;
    pass.effects = effects;
    backend->DrawCamera(pass);
    if (pass.target) pass.target->MarkRendered();
}

// Needs the quality switch, the costly effects level and a backend that keeps cubemaps; without
// any one of them no face is drawn and surfaces reflect the plain sky.
bool RenderSystem::ReflectionsLive() const
{
    return quality.realtimeReflectionProbes && QualitySettings::GetCostlyEffects() && backend->DrawsReflections();
}

void RenderSystem::UpdateReflectionProbes()
{
    if (!ReflectionsLive()) return;
    // Dead probes are erased first, so the one under the cursor can be dereferenced without a
    // check and takes no turn away from a live one.
    std::erase_if(probes, [](const Ref<ReflectionProbe>& probe) { return probe.Get() == nullptr; });
    if (probes.empty()) return;
    // The list may have shrunk since the last frame, so the cursor is wrapped back into range.
    probeCursor %= probes.size();
    ReflectionProbe& probe = *probes[probeCursor].Get();
    DrawProbeFace(probe);
    // The face counter returns to 0 after the sixth face, and only then does the next probe get
    // its turn. Two probes therefore take 12 frames to be refreshed once each.
    if (probe.GetNextFace() == 0) ++probeCursor;
}

void RenderSystem::DrawProbeFace(ReflectionProbe& probe)
{
    const int face = probe.GetNextFace();
    const CubeFace& axes = CubeFaces[face];
    // Keeps a bad setting from producing an empty or huge face: 0 becomes 4 and 5000 becomes 1024.
    const int resolution = std::clamp(probe.resolution, 4, 1024);
    CameraView view;
    view.position = probe.GetTransform()->GetPosition();
    // For culling: a square 90 degree view is the same frustum as the mirrored face's.
    view.rotation = Quaternion::LookRotation(axes.forward, axes.up);
    view.fieldOfView = 90.0f;
    view.nearClipPlane = probe.nearClipPlane;
    // Keeps the far plane beyond the near one, as equal planes would make the projection divide by
    // zero.
    view.farClipPlane = std::max(probe.farClipPlane, probe.nearClipPlane + 0.01f);
    view.pixelRect = Rect(0.0f, 0.0f, float(resolution), float(resolution));
    CameraPass pass;
    pass.probeFace = {probe.GetId(), face, resolution};
    pass.targetWidth = pass.targetHeight = resolution;
    pass.viewport = {0, 0, resolution, resolution};
    pass.clearFlags = CameraClearFlags::Skybox;
    // Reflections are left off in this pass, so a probe never samples a cubemap while one is being
    // drawn. The null arguments mean no camera and no shadow light.
    FillPass(pass, view, probe.cullingMask, nullptr, nullptr);
    // Has to follow FillPass, which stores the culling view's matrix; the mirrored one replaces it
    // for drawing only.
    pass.worldToCamera = FaceWorldToCamera(axes, view.position);
    backend->DrawCamera(pass);
    probe.AdvanceFace();
}

void RenderSystem::FillPass(CameraPass& pass, const CameraView& view, int cullingMask, const Camera* camera,
                            const Light* shadowLight)
{
    pass.worldToCamera = view.GetWorldToCameraMatrix();
    pass.projection = view.GetProjectionMatrix();
    pass.position = view.position;
    pass.lighting = environment;
    pass.time = Time::TimeSinceStart();
    // The order matters: collecting fills the draws and their ranges, probes are assigned through
    // those ranges, and sorting then copies the finished draws. Anything written to the draws
    // after the sort would not reach the pass.
    CollectDraws(view, cullingMask, camera, shadowLight);
    if (pass.reflections) {
        CollectProbeVolumes();
        pass.probeVolumes = probeVolumes;
        for (std::size_t i = 0; i < rendererDraws.size(); ++i)
            if (const auto [first, end] = rendererDraws[i]; end > first) AssignProbes(first, end, rendererBounds[i]);
    }
    SortDraws();
    pass.opaque = opaque;
    pass.transparent = transparent;
}

void RenderSystem::CollectDraws(const CameraView& cameraView, int cullingMask, const Camera* camera,
                                const Light* shadowLight)
{
    draws.clear();
    const Frustum frustum(cameraView.GetProjectionMatrix() * cameraView.GetWorldToCameraMatrix());
    const RenderView view = MakeRenderView(camera, cameraView);
    // An empty range marks a renderer that was culled or gave no draws. The bounds are not
    // cleared, so an entry means something only where its range is not empty.
    rendererDraws.assign(renderers.size(), {0, 0});
    rendererBounds.resize(renderers.size());
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i].Get();
        if (!renderer) continue;
        const int layer = renderer->GetSceneObject()->GetLayer();
        if ((cullingMask & (1 << layer)) == 0) continue;
        const std::optional<Bounds> bounds = renderer->GetBounds();
        if (!bounds || !frustum.Intersects(*bounds)) continue;
        const std::size_t first = draws.size();
        renderer->Collect(view, draws);
        if (draws.size() == first) continue;
        if (camera) renderer->MarkVisible(renderedFrame);  // probes' faces do not count as being seen
        rendererDraws[i] = {first, draws.size()};
        rendererBounds[i] = *bounds;
        // All draws of a renderer share the depth of its bounds' centre, so the stable sorts keep
        // its submeshes in the order they were collected when their queues match.
        const float viewDepth = Vector3::Dot(bounds->center - view.position, view.forward);
        for (std::size_t k = first; k < draws.size(); ++k) {
            draws[k].viewDepth = viewDepth;
            draws[k].sortingOrder = renderer->sortingOrder;
        }
        AssignLights(layer, first, draws.size(), shadowLight, renderer->receiveShadows);
    }
}

void RenderSystem::CollectProbeVolumes()
{
    probeVolumes.clear();
    for (const Ref<ReflectionProbe>& ref : probes)
        if (const ReflectionProbe* probe = ref.Get())
            probeVolumes.push_back({probe->GetId(), probe->GetTransform()->GetPosition(), probe->size * 0.5f,
                                    std::max(probe->blendDistance, 0.0f), probe->boxProjection});
}

// Gives a renderer's draws the best probe whose box touches its bounds and the runner-up to blend
// with; 0 stands for none.
void RenderSystem::AssignProbes(std::size_t first, std::size_t end, const Bounds& bounds)
{
    // Ranked by holding the middle first, then by distance.
    const auto rank = [&](const ProbeVolume& volume) {
        const Bounds box(volume.center, volume.halfSize * 2.0f);
        // Pairs compare the first member before the second and false sorts below true. A probe 9
        // away whose box holds the middle therefore beats one 4 away whose box only touches the
        // bounds.
        return std::pair(!box.Contains(bounds.center), Vector3::Distance(volume.center, bounds.center));
    };
    const ProbeVolume* best[2] = {nullptr, nullptr};
    for (const ProbeVolume& volume : probeVolumes) {
        if (!Bounds(volume.center, volume.halfSize * 2.0f).Intersects(bounds)) continue;
        if (!best[0] || rank(volume) < rank(*best[0])) {
            // The old best moves down to second place; without this step the runner-up would be
            // lost whenever a better probe turns up later in the list.
            best[1] = best[0];
            best[0] = &volume;
        } else if (!best[1] || rank(volume) < rank(*best[1])) {
            best[1] = &volume;
        }
    }
    for (std::size_t k = first; k < end; ++k) {
        draws[k].reflectionProbe = best[0] ? best[0]->probe : 0;
        draws[k].blendProbe = best[1] ? best[1]->probe : 0;
    }
}

// Picks the brightest directional light that casts shadows and shares a layer with the camera, or
// null. One light is enough because a pass carries a single depth map.
const Light* RenderSystem::FindShadowLight(const Camera& camera) const
{
    const Light* found = nullptr;
    for (const Light* light : frameLights) {
        if (light->type != LightType::Directional || light->shadows == LightShadows::None) continue;
        if (light->intensity <= 0.0f || (light->cullingMask & camera.cullingMask) == 0) continue;
        if (!found || Brightness(*light) > Brightness(*found)) found = light;
    }
    return found;
}

void RenderSystem::PrepareShadow(Camera& camera, const Light& light, ShadowPass& shadow)
{
    const CameraView cameraView = camera.GetCameraView();
    const int resolution = QualitySettings::GetShadowMapSize();
    const Matrix4x4 worldToShadow =
        ShadowFrustum::Fit(cameraView, light.GetTransform()->GetForward(), quality.shadowDistance, resolution);
    const Frustum frustum(worldToShadow);
    const RenderView view = MakeRenderView(&camera, cameraView);
    // A caster has to be on a layer that both the camera draws and the light reaches.
    const int mask = camera.cullingMask & light.cullingMask;
    shadowCasters.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) {
        Renderer* renderer = renderers[i].Get();
        if (!renderer || !renderer->castShadows) continue;
        if ((mask & (1 << renderer->GetSceneObject()->GetLayer())) == 0) continue;
        const std::optional<Bounds> bounds = renderer->GetBounds();
        if (!bounds || !frustum.Intersects(*bounds)) continue;
        // What the camera collected is reused: skinned and dynamic renderers build their geometry once.
        const std::size_t first = shadowCasters.size();
        const auto [drawn, drawnEnd] =
            i < rendererDraws.size() ? rendererDraws[i] : std::pair<std::size_t, std::size_t>{};
        if (drawnEnd > drawn)
            shadowCasters.insert(shadowCasters.end(), draws.begin() + std::ptrdiff_t(drawn),
                                 draws.begin() + std::ptrdiff_t(drawnEnd));
        else
            renderer->Collect(view, shadowCasters);
        // Filters only what this renderer has just added, since one renderer can mix lit and
        // blended materials.
        const auto end = std::remove_if(shadowCasters.begin() + std::ptrdiff_t(first), shadowCasters.end(),
                                        [](const DrawItem& item) { return !CastsShadow(item); });
        shadowCasters.erase(end, shadowCasters.end());
    }
    // The pass keeps a resolution of 0, which means no shadow, so the backend has no empty map to
    // draw.
    if (shadowCasters.empty()) return;
    shadow.resolution = resolution;
    shadow.worldToShadow = worldToShadow;
    shadow.soft = light.shadows == LightShadows::Soft;
    shadow.strength = 1.0f;
    // Shadows end at the shadow distance or the far plane, whichever is nearer, and fade over the
    // last fifth: a distance of 50 with a far plane at 200 fades from 40 to 50.
    shadow.fadeEnd = std::min(quality.shadowDistance, cameraView.farClipPlane);
    shadow.fadeStart = shadow.fadeEnd * 0.8f;
    shadow.casters = shadowCasters;
}

// Gives all draws from first to end the same lights: the brightest directional one and the nearest
// point lights. The range must not be empty, because the first draw's position is what distances
// are measured from.
void RenderSystem::AssignLights(int layer, std::size_t first, std::size_t end, const Light* shadowLight, bool receive)
{
    const Light* directional = nullptr;
    const int pixelLights = QualitySettings::GetPixelLightCount();
    LightData points[MaxPointLights];
    float pointDistances[MaxPointLights];
    int pointCount = 0;
    const Vector3 center = draws[first].localToWorld.GetPosition();
    for (const Light* light : frameLights) {
        if ((light->cullingMask & (1 << layer)) == 0 || light->intensity <= 0.0f) continue;
        if (light->type == LightType::Directional) {
            if (!directional || Brightness(*light) > Brightness(*directional)) directional = light;
            continue;
        }
        const float distance = Vector3::Distance(light->GetTransform()->GetPosition(), center);
        // A light stays a candidate out to twice its range: with range 10, one 15 away is
        // considered and one 21 away is not.
        if (distance > light->range * 2.0f || pixelLights == 0) continue;
        // Keep the nearest lights, insertion-sorted by distance.
        int slot = std::min(pointCount, pixelLights);
        while (slot > 0 && pointDistances[slot - 1] > distance) {
            if (slot < MaxPointLights) {
                points[slot] = points[slot - 1];
                pointDistances[slot] = pointDistances[slot - 1];
            }
            --slot;
        }
        if (slot < std::min(pixelLights, MaxPointLights)) {
            points[slot] = ToLightData(*light);
            pointDistances[slot] = distance;
            pointCount = std::min(pointCount + 1, std::min(pixelLights, MaxPointLights));
        }
    }
    for (std::size_t k = first; k < end; ++k) {
        DrawItem& item = draws[k];
        item.directional = directional ? std::optional<LightData>(ToLightData(*directional)) : std::nullopt;
        // The depth map belongs to one light, so a draw whose brightest directional light is a
        // different one must not be darkened by it.
        item.receiveShadows = receive && directional && directional == shadowLight;
        item.pointLightCount = std::uint8_t(pointCount);
        for (int p = 0; p < pointCount; ++p)
            item.pointLights[p] = points[p];
    }
}

// Splits the draws at queue 2500 and orders both halves by queue first. The lists hold copies, so
// the collected draws keep their order for PrepareShadow.
void RenderSystem::SortDraws()
{
    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : draws)
        (item.material->GetRenderQueue() >= 2500 ? transparent : opaque).push_back(item);
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        const int queueA = a.material->GetRenderQueue(), queueB = b.material->GetRenderQueue();
        if (queueA != queueB) return queueA < queueB;
        // Nearest first lets the depth test reject hidden pixels before they are shaded.
        return a.viewDepth < b.viewDepth;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        const int queueA = a.material->GetRenderQueue(), queueB = b.material->GetRenderQueue();
        if (queueA != queueB) return queueA < queueB;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        // Farthest first, because blending needs what lies behind to be drawn already. Distance
        // decides only between equal sorting orders.
        return a.viewDepth > b.viewDepth;
    });
}

// Effects run in the order of the camera object's components. The first non-zero jitter is the one
// used, and an effect that gives no material adds neither a pass nor a jitter.
void RenderSystem::CollectEffects(Camera& camera)
{
    effects.clear();
    jitter = Vector2();
    for (const auto& component : camera.GetSceneObject()->GetAllComponents()) {
        auto* effect = dynamic_cast<ImageEffect*>(component.get());
        if (!effect || !effect->IsActiveAndEnabled()) continue;
        const Material* material = effect->GetPassMaterial(camera);
        if (!material) continue;
        effects.push_back(material);
        if (jitter == Vector2()) jitter = effect->GetProjectionJitter();
    }
}

// Borrows the UI's draw lists for this camera's pass, leaving out empty ones and canvases on
// layers the camera does not draw.
void RenderSystem::CollectWorldCanvases(Camera& camera)
{
    worldCanvases.clear();
    auto* ui = Engine::Current().FindSubsystem<UISystem>();
    if (!ui) return;
    for (const UIDrawList* list : ui->GetDrawLists()) {
        if (!list || list->batches.empty() || list->renderMode != RenderMode::WorldSpace) continue;
        const Canvas* canvas = list->canvas.Get();
        if (!canvas || (camera.cullingMask & (1 << canvas->GetSceneObject()->GetLayer())) == 0) continue;
        worldCanvases.push_back(list);
    }
}

void RenderSystem::DrawCanvases()
{
    auto* ui = Engine::Current().FindSubsystem<UISystem>();
    if (!ui) return;
    const PixelRegion screenRegion{0, 0, screen.width, screen.height};
    // Maps screen pixels to clip space: on a screen 1920 wide, x = 960 lands at 0. The deep range
    // keeps elements moved or turned in depth from being clipped.
    const Matrix4x4 screenProjection =
        Matrix4x4::Ortho(0.0f, float(screen.width), 0.0f, float(screen.height), -10000.0f, 10000.0f);
    for (const UIDrawList* list : ui->GetDrawLists()) {
        if (!list || list->batches.empty()) continue;
        if (list->renderMode == RenderMode::WorldSpace) continue;  // drawn in the cameras' passes
        const std::optional<CameraView> view = list->camera;
        // A canvas without a camera view is drawn as an overlay, whatever its mode, instead of
        // being dropped.
        if (!view || list->renderMode == RenderMode::ScreenSpaceOverlay) {
            backend->DrawCanvas(*list, screenProjection * list->canvasToWorld, screenRegion);
            continue;
        }
        // Uses the view's own projection, without the jitter that DrawCamera adds to its pass.
        const Matrix4x4 canvasToClip =
            view->GetProjectionMatrix() * view->GetWorldToCameraMatrix() * list->canvasToWorld;
        backend->DrawCanvas(*list, canvasToClip, ToRegion(view->pixelRect));
    }
}

void RenderSystem::WriteScreenshot()
{
    if (!screenshotPath) return;
    const std::vector<Color32> pixels = backend->ReadPixels(nullptr, {0, 0, screen.width, screen.height});
    if (ImageIO::WritePNG(*screenshotPath, screen.width, screen.height, pixels))
        Log::Info("Screenshot written to " + screenshotPath->string());
    // Cleared whether or not the write succeeded, so a path that cannot be written is not tried
    // again every frame.
    screenshotPath.reset();
    backend->SetScreenCapture(false);
}

}  // namespace engine
