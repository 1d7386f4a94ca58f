/*
 * Renders frames of small scenes into a recorder that draws nothing, then checks how quality
 * settings, lights and objects shape the data handed over for a camera. The fixture installs the
 * recorder and builds a camera and a sun; a test changes settings or adds cubes, runs a frame and
 * reads the recorded passes. The recorder's list is emptied as a frame begins, so a pass must be
 * read before another frame runs. Cubes are told apart by material pointer, which works because
 * every cube added through the fixture gets a material of its own.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <tuple>
#include <vector>

namespace {

using engine::Vector3;

// Keeps what the last frame's cameras handed over: the parts of each pass the quality options decide.
class RecordingBackend final : public engine::RenderBackend
{
public:
    // Plain values are copied out because the pass is lent by reference for the length of one
    // call. Materials stay raw pointers, compared for identity; the scene's renderers keep them
    // alive.
    struct Pass
    {
        bool toTexture = false;
        int shadowResolution = 0;
        bool softShadow = false;
        std::vector<const engine::Material*> casters;
        std::vector<std::pair<const engine::Material*, bool>> receivers;  // opaque draws: material, receives
        int msaaSamples = 0;
        bool softParticles = false;
        int softParticleDraws = 0;
        bool reflections = false;
        engine::ProbeFace probeFace;
        // Opaque draws: material, probe, the probe blended in.
        std::vector<std::tuple<const engine::Material*, std::uint64_t, std::uint64_t>> probes;
        std::vector<engine::ProbeVolume> volumes;
    };
    std::vector<Pass> passes;

    std::string GetDeviceName() const override { return "Recorder"; }
    bool DrawsShadows() const override { return true; }
    bool DrawsReflections() const override { return true; }
    // Clearing here leaves just the latest frame in the list, so tests can count its entries: two
    // cameras must give exactly two, however many frames ran before.
    void BeginFrame(int, int) override { passes.clear(); }
    void DrawCamera(const engine::CameraPass& pass) override
    {
        // The reference stays valid to the end of the call because nothing else is appended to the
        // list before then.
        Pass& kept = passes.emplace_back();
        kept.toTexture = pass.target != nullptr;
        kept.shadowResolution = pass.shadow.resolution;
        kept.softShadow = pass.shadow.soft;
        for (const engine::DrawItem& item : pass.shadow.casters)
            kept.casters.push_back(item.material);
        for (const engine::DrawItem& item : pass.opaque)
            kept.receivers.emplace_back(item.material, item.receiveShadows);
        kept.msaaSamples = pass.msaaSamples;
        kept.softParticles = pass.softParticles;
        kept.reflections = pass.reflections;
        kept.probeFace = pass.probeFace;
        for (const engine::DrawItem& item : pass.opaque)
            kept.probes.emplace_back(item.material, item.reflectionProbe, item.blendProbe);
        kept.volumes.assign(pass.probeVolumes.begin(), pass.probeVolumes.end());
        // Counts draws, not particles: a system that sends five particles as one draw adds one.
        // The cast turns the iterator difference type into the field's int.
        kept.softParticleDraws = int(std::count_if(pass.transparent.begin(), pass.transparent.end(),
                                                   [](const engine::DrawItem& item) { return item.softParticle; }));
    }
    void DrawCanvas(const engine::UIDrawList&, const engine::Matrix4x4&, engine::PixelRegion) override {}
    void EndFrame() override {}
    std::vector<engine::Color32> ReadPixels(const engine::RenderTexture*, engine::PixelRegion) override { return {}; }
};

// A camera at the origin looking along +Z under a sun with soft shadows.
class QualityPassTest : public testing_support::EngineFixture
{
protected:
    QualityPassTest()
    {
        backend = std::make_shared<RecordingBackend>();
        engine::RenderSystem::Get().SetBackend(backend);
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::SceneObject* sunObject = engine::SceneObject::Create("Sun");
        // Points mostly down, tilted a little towards +X and +Z.
        sunObject->GetTransform()->SetForward(Vector3(0.2f, -1.0f, 0.3f));
        sun = sunObject->AddComponent<engine::Light>();
        sun->shadows = engine::LightShadows::Soft;
    }

    // The fresh material matters more than its shader: the recorded draws carry no renderer, so
    // two cubes sharing a material could not be told apart. It replaces whatever material the
    // primitive came with.
    engine::MeshRenderer* AddCube(Vector3 position, const char* shader = "Standard")
    {
        engine::SceneObject* cube = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        cube->GetTransform()->SetPosition(position);
        auto* renderer = cube->GetComponent<engine::MeshRenderer>();
        renderer->sharedMaterials = {std::make_shared<engine::Material>(shader)};
        return renderer;
    }

    // Returns the last pass of the frame, which is the screen camera's where a texture or probe
    // face was drawn first. The reference points into the recorder's list and dies with the next
    // frame, so read it before calling this again.
    const RecordingBackend::Pass& Frame()
    {
        RunFrames(1);
        return backend->passes.back();
    }

    static bool Has(const std::vector<const engine::Material*>& list, const engine::MeshRenderer* renderer)
    {
        return std::find(list.begin(), list.end(), renderer->GetSharedMaterial().get()) != list.end();
    }

    std::shared_ptr<RecordingBackend> backend;
    engine::Camera* camera = nullptr;
    engine::Light* sun = nullptr;
};

TEST_F(QualityPassTest, ShadowResolutionSizesTheMap)
{
    AddCube({0, 0, 5});
    // Each step doubles the side of the map, from 512 at Low to 4096 at VeryHigh.
    const std::pair<engine::ShadowResolution, int> sizes[] = {{engine::ShadowResolution::Low, 512},
                                                              {engine::ShadowResolution::Medium, 1024},
                                                              {engine::ShadowResolution::High, 2048},
                                                              {engine::ShadowResolution::VeryHigh, 4096}};
    for (const auto& [resolution, pixels] : sizes) {
        engine::QualitySettings::SetShadowResolution(resolution);
        EXPECT_EQ(Frame().shadowResolution, pixels);
    }
    sun->shadows = engine::LightShadows::Hard;
    EXPECT_FALSE(Frame().softShadow);
}

TEST_F(QualityPassTest, OpaqueLitRenderersThatCastShadowsAreTheCasters)
{
    const auto* inView = AddCube({0, 0, 5});
    const auto* behindTheCamera = AddCube({0, 2, -4});  // out of view, its shadow may still fall in it
    auto* switchedOff = AddCube({1, 0, 5});
    switchedOff->castShadows = false;
    const auto* unlit = AddCube({-1, 0, 5}, "Unlit/Color");
    const auto* glass = AddCube({2, 0, 5}, "Transparent/Diffuse");
    // At 300 units it is too far off to cast, although it is opaque, lit and straight ahead.
    const auto* farAway = AddCube({0, 0, 300});
    auto* otherLayer = AddCube({-2, 0, 5});
    otherLayer->GetSceneObject()->SetLayer(9);
    // Clears bit 9 and leaves the other layers lit: the cube on layer 9 gets nothing from the sun
    // and so has no shadow to cast in its map.
    sun->cullingMask = ~(1 << 9);

    const auto& pass = Frame();
    EXPECT_TRUE(Has(pass.casters, inView));
    EXPECT_TRUE(Has(pass.casters, behindTheCamera));
    // Two loops are needed because a braced list must hold one pointer type: these two are
    // pointers to non-const, the next three to const.
    for (const engine::MeshRenderer* none : {switchedOff, otherLayer})
        EXPECT_FALSE(Has(pass.casters, none)) << none->GetSceneObject()->GetName();
    for (const engine::MeshRenderer* none : {unlit, glass, farAway})
        EXPECT_FALSE(Has(pass.casters, none)) << none->GetSceneObject()->GetName();
}

TEST_F(QualityPassTest, ReceiversAreLitByTheShadowedLightAndReceiveShadows)
{
    const auto* ground = AddCube({0, -1, 5});
    auto* refusing = AddCube({1, 0, 5});
    refusing->receiveShadows = false;
    auto* otherLayer = AddCube({-1, 0, 5});
    otherLayer->GetSceneObject()->SetLayer(9);
    sun->cullingMask = ~(1 << 9);
    // The second light reaches layer 9 alone, the very layer the sun leaves out. The cube there is
    // lit, but by a light whose shadows were not switched on, so it must not be marked as
    // receiving.
    engine::SceneObject* lamp = engine::SceneObject::Create("Layer nine's sun");
    auto* unshadowed = lamp->AddComponent<engine::Light>();
    unshadowed->cullingMask = 1 << 9;

    const auto& pass = Frame();
    // Without this count the loop below would pass on an empty list. With it, one true (the
    // ground) and two false are required.
    ASSERT_EQ(pass.receivers.size(), 3u);
    for (const auto& [material, receives] : pass.receivers)
        EXPECT_EQ(receives, material == ground->GetSharedMaterial().get());
}

TEST_F(QualityPassTest, RenderTextureCamerasTakeTheScreensShadowsAndMultisampling)
{
    AddCube({0, 0, 5});
    auto* iconCamera = engine::SceneObject::Create("Icon camera")->AddComponent<engine::Camera>();
    iconCamera->targetTexture = std::make_shared<engine::RenderTexture>(32, 32, 24);
    struct Case
    {
        int level;
        bool iconShadow;
        int samples;
    };
    // Below level 2 the icons' extra shadow pass is saved; the screen keeps its shadows at every level.
    for (const Case& c : {Case{6, true, 4}, Case{3, true, 2}, Case{1, false, 0}, Case{0, false, 0}}) {
        // A level sets shadows and multisampling together, so one frame per level shows both
        // cameras' values.
        engine::QualitySettings::SetQualityLevel(c.level);
        RunFrames(1);
        // The texture camera comes first and the screen last; the icon's flag is asserted below so
        // that a swapped order stops the test instead of comparing the wrong passes.
        ASSERT_EQ(backend->passes.size(), 2u);
        const auto& icon = backend->passes.front();
        const auto& screen = backend->passes.back();
        ASSERT_TRUE(icon.toTexture);
        EXPECT_EQ(icon.shadowResolution > 0, c.iconShadow) << "level " << c.level;
        EXPECT_GT(screen.shadowResolution, 0) << "level " << c.level;
        EXPECT_EQ(icon.msaaSamples, c.samples) << "level " << c.level;
        EXPECT_EQ(screen.msaaSamples, c.samples) << "level " << c.level;
    }
    // Level 0 is still set from the last case, where the screen did have a shadow map, so the zero
    // comes from the light alone.
    sun->shadows = engine::LightShadows::None;
    EXPECT_EQ(Frame().shadowResolution, 0) << "no light casts shadows";
}

TEST_F(QualityPassTest, SoftParticlesMarkTheParticleDrawsAndFollowTheOption)
{
    engine::SceneObject* sparks = engine::SceneObject::Create("Sparks");
    sparks->GetTransform()->SetPosition({0, 0, 5});
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    // A lifetime of ten seconds keeps the five particles alive over the few frames run here.
    particles->main.startLifetime = 10.0f;
    particles->Emit(5);
    AddCube({0, 0, 8}, "Transparent/Diffuse");

    engine::QualitySettings::SetSoftParticles(true);
    // Both checks on this reference come before the next frame, which clears the list it points
    // into.
    const auto& on = Frame();
    EXPECT_TRUE(on.softParticles);
    EXPECT_EQ(on.softParticleDraws, 1) << "the particles, not the glass";
    engine::QualitySettings::SetSoftParticles(false);
    EXPECT_FALSE(Frame().softParticles);
}

TEST_F(QualityPassTest, TextureLimitAndAnisotropicFilteringReachTheBackend)
{
    engine::QualitySettings::SetMasterTextureLimit(2);
    engine::QualitySettings::SetAnisotropicFiltering(engine::AnisotropicFiltering::ForceEnable);
    RunFrames(1);
    // The first value is the texture limit as set, the second the anisotropy: forcing it on gives
    // 16 and disabling it gives 1. Both are read from the backend's base class, which the recorder
    // leaves as it is.
    EXPECT_EQ(backend->GetTextureQuality(), (engine::TextureQuality{2, 16}));
    engine::QualitySettings::SetAnisotropicFiltering(engine::AnisotropicFiltering::Disable);
    RunFrames(1);
    EXPECT_EQ(backend->GetTextureQuality().anisotropy, 1);
}

// Two probes with overlapping boxes: each draw reflects the nearest probe whose box holds its middle and blends in
// the other where it touches that one's box too; the faces are drawn a frame at a time, six for one probe before the
// next, and none with the option off or at a fast level.
TEST_F(QualityPassTest, ReflectionProbesDrawAFaceAFrameAndServeTheDrawsInTheirBoxes)
{
    const auto addProbe = [](Vector3 position) {
        engine::SceneObject* object = engine::SceneObject::Create("Probe");
        object->GetTransform()->SetPosition(position);
        auto* probe = object->AddComponent<engine::ReflectionProbe>();
        // A side of 10 reaches 5 from the centre, so the near box spans z -1 to 9 and the far one
        // 7 to 17. They overlap from 7 to 9.
        probe->size = {10, 10, 10};
        return probe;
    };
    auto* nearProbe = addProbe({0, 0, 4});
    const auto* farProbe = addProbe({0, 0, 12});
    // Set on the near probe alone; the far one keeps its defaults, which the volume checks at the
    // end compare against.
    nearProbe->boxProjection = true;
    nearProbe->blendDistance = -2.0f;
    // The gun's middle at z 5 is in the near box alone, and its front face at 5.5 stops short of
    // the far box at 7. The car at 8.7 is in both: 4.7 from the near centre, 3.3 from the far one,
    // so the far one leads.
    const auto* gun = AddCube({0, 0, 5});
    const auto* car = AddCube({0, 0, 8.7f});
    const auto* outside = AddCube({30, 0, 60});
    auto* road = AddCube({5.5f, 0, 6});  // its middle outside both boxes, its side in both
    // Scaled, the road spans x 4.5 to 6.5 and z 2 to 10, so it reaches into both boxes although
    // its middle at x 5.5 is past their edge at 5. The near centre is about 5.9 away, the far one
    // about 8.1.
    road->GetTransform()->SetLocalScale({2, 1, 8});

    std::vector<std::pair<std::uint64_t, int>> faces;
    // Twelve frames are two probes times six faces, just enough for both to be finished before the
    // draws are checked.
    for (int frame = 0; frame < 12; ++frame) {
        RunFrames(1);
        ASSERT_EQ(backend->passes.size(), 2u) << "a probe face, then the camera";
        faces.emplace_back(backend->passes.front().probeFace.probe, backend->passes.front().probeFace.face);
        EXPECT_EQ(backend->passes.front().probeFace.resolution, 64);
    }
    // Frame 7, for example, must be face 1 of the far probe: 7 is past the first six, and 7 % 6 is
    // 1.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(faces[std::size_t(i)], std::pair(i < 6 ? nearProbe->GetId() : farProbe->GetId(), i % 6)) << i;

    // The camera's pass of the twelfth frame. The reference is used up to the volume checks and
    // must not be touched once the loop below runs more frames.
    const auto& pass = backend->passes.back();
    EXPECT_TRUE(pass.reflections);
    const auto probesOf = [&](const engine::MeshRenderer* renderer) {
        for (const auto& [material, probe, blend] : pass.probes)
            if (material == renderer->GetSharedMaterial().get()) return std::pair(probe, blend);
        // Reached when no draw used the material. Returning 99 instead of 0 keeps a cube that was
        // not drawn from passing as one that reflects the sky.
        return std::pair(std::uint64_t(99), std::uint64_t(99));
    };
    EXPECT_EQ(probesOf(gun), std::pair(nearProbe->GetId(), std::uint64_t(0)));
    EXPECT_EQ(probesOf(car), std::pair(farProbe->GetId(), nearProbe->GetId())) << "in both boxes, nearer the far one";
    EXPECT_EQ(probesOf(road), std::pair(nearProbe->GetId(), farProbe->GetId())) << "touching both, nearer the near";
    EXPECT_EQ(probesOf(outside), std::pair(std::uint64_t(0), std::uint64_t(0))) << "outside every box: the sky";
    ASSERT_EQ(pass.volumes.size(), 2u);
    EXPECT_EQ(pass.volumes[0].probe, nearProbe->GetId());
    EXPECT_EQ(pass.volumes[0].center, Vector3(0, 0, 4));
    EXPECT_EQ(pass.volumes[0].halfSize, Vector3(5, 5, 5));
    EXPECT_TRUE(pass.volumes[0].boxProjection);
    EXPECT_EQ(pass.volumes[0].blendDistance, 0.0f) << "a negative blend distance is a hard edge";
    EXPECT_EQ(pass.volumes[1].blendDistance, 1.0f);
    EXPECT_FALSE(pass.volumes[1].boxProjection);

    // Either condition is enough to stop the probes: the option off at level 4, or level 1 with
    // the option on. The option is set after the level so that it holds whatever the level brings.
    const std::pair<int, bool> off[] = {{4, false}, {1, true}};
    for (const auto& [level, option] : off) {
        engine::QualitySettings::SetQualityLevel(level);
        engine::QualitySettings::SetRealtimeReflectionProbes(option);
        RunFrames(1);
        // A single pass means that no probe face was drawn ahead of the camera.
        ASSERT_EQ(backend->passes.size(), 1u) << "level " << level;
        EXPECT_FALSE(backend->passes.back().reflections);
    }
}

}  // namespace
