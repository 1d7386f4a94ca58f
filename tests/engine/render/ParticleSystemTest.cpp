/*
 * Drives particle systems frame by frame with fixed time steps and checks emission, lifetime,
 * playback state and drawing. MakeSystem builds an emitter that emits nothing by itself, lets the
 * test configure it, and wakes it afterwards; RunFrames then advances time so that counts can be
 * worked out by hand. CanvasEffectTest adds a small screen with a canvas and an effect between two
 * images, and reads back draw batches or screenshot pixels. State set up by its Build has to exist
 * before its other helpers are used.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Texture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::EngineFixture
{
protected:
    // A system that is built before it wakes, so designer values are in place when it first plays.
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& configure,
                               engine::SceneObject* parent = nullptr)
    {
        // Components added between BeginBuild and EndBuild wait to wake until EndBuild, so the
        // whole setup including configure has to stay between the two calls.
        GetEngine().BeginBuild();
        engine::SceneObject* object = engine::SceneObject::Create("Effect");
        if (parent) object->GetTransform()->SetParent(parent->GetTransform(), false);
        auto* system = object->AddComponent<ParticleSystem>();
        // Quiet defaults: particles live 1 s, stand still and are not emitted over time, so a test
        // counts just what it asks for.
        system->main.startLifetime = 1.0f;
        system->main.startSpeed = 0.0f;
        system->emission.rateOverTime = 0.0f;
        // A fixed seed makes random choices repeat from run to run.
        system->randomSeed = 7;
        // Runs after the defaults, so a test's own values win.
        configure(*system);
        GetEngine().EndBuild();
        return system;
    }
};

TEST_F(ParticleSystemTest, AddsItsRendererWhenMissing)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem&) {});
    EXPECT_NE(system->GetComponent<engine::ParticleSystemRenderer>(), nullptr);
}

TEST_F(ParticleSystemTest, BurstEmitsItsCountOnceACycle)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.main.duration = 1.0f;
        s.main.startLifetime = 0.5f;
        // The equal minimum and maximum of 30 leave no chance in the count.
        s.emission.bursts = {engine::ParticleBurst{0.0f, 30, 30}};
    });
    RunFrames(1, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 30);
    // Time is now 0.6 s, past the 0.5 s lifetime but short of the next cycle. The following five
    // frames reach 1.1 s, just after the burst of the second cycle.
    RunFrames(5, 0.1f);  // lived 0.5 s: gone
    EXPECT_EQ(system->GetParticleCount(), 0);
    RunFrames(5, 0.1f);  // the loop came round at 1 s
    EXPECT_EQ(system->GetParticleCount(), 30);
}

TEST_F(ParticleSystemTest, RateOverTimeEmitsPerSecond)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        // Outlives the one second that is run, so no particle dies before the count of 20 per
        // second times 1 s. The tolerance of 1 covers rounding at the last step.
        s.main.startLifetime = 10.0f;
        s.emission.rateOverTime = 20.0f;
    });
    RunFrames(60, 1.0f / 60.0f);
    EXPECT_NEAR(system->GetParticleCount(), 20, 1);
}

TEST_F(ParticleSystemTest, GravityAndSpeedMoveParticles)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.main.startLifetime = 5.0f;
        s.main.startSpeed = 2.0f;
        s.main.gravityModifier = 1.0f;
        // Positions are then read in world coordinates, so the emitter's height of 10 is part of
        // the result.
        s.main.simulationSpace = engine::ParticleSystemSimulationSpace::World;
        s.shape.enabled = false;
        s.emission.bursts = {engine::ParticleBurst{0.0f, 1, 1}};
    });
    // Must come before the first frame, which is when the burst is emitted at the emitter's
    // position.
    system->GetTransform()->SetPosition({0, 10, 0});
    RunFrames(1, 0.01f);
    ASSERT_EQ(system->GetParticleCount(), 1);
    // Fifty steps of 0.02 s make 1 s. The short first frame adds at most 0.01 s, or 0.02 units of
    // z, which stays inside the tolerance.
    RunFrames(50, 0.02f);
    const auto& particle = system->GetParticles().front();
    EXPECT_NEAR(particle.position.z, 2.0f, 0.05f);  // along the emitter's forward at 2 units/s for ~1 s
    // Free fall over 1 s is 0.5 * 9.81 = 4.9 units; the wider tolerance absorbs the error of
    // moving in steps.
    EXPECT_NEAR(particle.position.y, 10.0f - 0.5f * 9.81f, 0.3f);
}

TEST_F(ParticleSystemTest, NonLoopingSystemStopsAfterDurationAndLastParticle)
{
    std::vector<std::string> calls;
    ParticleSystem* system = MakeSystem([&](ParticleSystem& s) {
        s.main.loop = false;
        s.main.duration = 0.5f;
        s.main.startLifetime = 0.75f;  // outlives the emission by a quarter second
        s.main.stopAction = engine::ParticleSystemStopAction::Callback;
        s.emission.bursts = {engine::ParticleBurst{0.0f, 5, 5}};
        // The callback runs long after configure has returned. It refers to calls in the test
        // body, which is still alive then.
        s.onStopped = [&] { calls.push_back("stopped"); };
    });
    RunFrames(1, 0.1f);
    EXPECT_TRUE(system->IsPlaying());
    // At 0.7 s emission has ended at 0.5 s but the particles last until about 0.75 s: not
    // emitting, still alive, no callback yet.
    RunFrames(6, 0.1f);
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_TRUE(system->IsAlive());
    EXPECT_TRUE(calls.empty());
    RunFrames(2, 0.1f);
    EXPECT_TRUE(system->IsStopped());
    EXPECT_FALSE(system->IsAlive());
    // Comparing the whole list also shows that the callback came exactly once.
    EXPECT_EQ(calls, std::vector<std::string>{"stopped"});
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.emission.bursts = {engine::ParticleBurst{0, 10, 10}};
    });
    RunFrames(1, 0.1f);
    system->Stop();
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(system->GetParticleCount(), 10);
    EXPECT_TRUE(system->IsAlive());
    // Runs 1.2 s, longer than the 1 s lifetime, so the remaining particles expire and the system
    // reaches its stopped state without another call.
    RunFrames(12, 0.1f);
    EXPECT_TRUE(system->IsStopped());

    system->Play();
    RunFrames(1, 0.1f);
    // No frame follows: clearing takes effect within the call.
    system->Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(system->GetParticleCount(), 0);
    EXPECT_TRUE(system->IsStopped());
}

TEST_F(ParticleSystemTest, SimulateToZeroThenPlayRestartsFromTheBeginning)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        s.main.startLifetime = 10.0f;
        s.emission.bursts = {engine::ParticleBurst{0.0f, 4, 4}};
    });
    RunFrames(3, 0.1f);
    ASSERT_EQ(system->GetParticleCount(), 4);
    // Rewinds to time 0 and leaves the system paused and empty. The burst due at time 0 is not
    // emitted until Play and a frame follow.
    system->Simulate(0.0f, true, true);
    EXPECT_TRUE(system->IsPaused());
    EXPECT_EQ(system->GetParticleCount(), 0);
    RunFrames(2, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 0);  // paused
    system->Play();
    RunFrames(1, 0.1f);
    EXPECT_EQ(system->GetParticleCount(), 4);

    system->Simulate(0.5f);
    // The system had already played 0.1 s. A time of 0.5 rather than 0.6 shows that Simulate
    // restarts by default, and the count stays 4 instead of growing to 8.
    EXPECT_NEAR(system->GetTime(), 0.5f, 1e-4f);
    EXPECT_EQ(system->GetParticleCount(), 4);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildSystems)
{
    // Neither system starts on waking, so the states below come from the calls alone. Passing
    // false keeps Play to the parent; without an argument it reaches the child too.
    ParticleSystem* parent = MakeSystem([](ParticleSystem& s) { s.main.playOnAwake = false; });
    ParticleSystem* child = MakeSystem([](ParticleSystem& s) { s.main.playOnAwake = false; }, parent->GetSceneObject());
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying());
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    parent->Pause();
    EXPECT_TRUE(child->IsPaused());
    child->Emit(3);
    EXPECT_TRUE(parent->IsAlive());
    // The three particles belong to the child, so clearing the parent must reach down to it.
    parent->Clear();
    EXPECT_EQ(child->GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmission)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) { s.main.maxParticles = 5; });
    system->Emit(50);
    EXPECT_EQ(system->GetParticleCount(), 5);
}

TEST_F(ParticleSystemTest, DeactivatingClearsAndReactivatingPlaysAgain)
{
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        // Far longer than the test runs, so an empty system after deactivation cannot be due to
        // particles expiring.
        s.main.startLifetime = 10.0f;
        s.emission.bursts = {engine::ParticleBurst{0.0f, 3, 3}};
    });
    RunFrames(1, 0.1f);
    system->GetSceneObject()->SetActive(false);
    EXPECT_EQ(system->GetParticleCount(), 0);
    system->GetSceneObject()->SetActive(true);
    RunFrames(1, 0.1f);
    // The burst plays again from the start; 3 rather than 6 shows that nothing from before
    // survived.
    EXPECT_EQ(system->GetParticleCount(), 3);
}

TEST_F(ParticleSystemTest, UnscaledSystemsRunWhileTheGameIsPaused)
{
    ParticleSystem* scaled = MakeSystem([](ParticleSystem& s) { s.emission.rateOverTime = 10.0f; });
    ParticleSystem* unscaled = MakeSystem([](ParticleSystem& s) {
        s.emission.rateOverTime = 10.0f;
        s.main.useUnscaledTime = true;
    });
    // With a scale of 0 the scaled system sees no time pass. The other gets 10 steps of 0.1 s,
    // about 10 particles at 10 per second, well over the bound of 5.
    engine::Time::SetTimeScale(0.0f);
    RunFrames(10, 0.1f);
    EXPECT_EQ(scaled->GetParticleCount(), 0);
    EXPECT_GT(unscaled->GetParticleCount(), 5);
}

// A 96 x 54 screen: a canvas filled green, then an effect of one red 30-unit particle at its centre, then a blue
// image over the right half of the particle.
class CanvasEffectTest : public ParticleSystemTest
{
protected:
    // The order of creation is the order of drawing among the canvas's children: Back, the effect,
    // then Front. Adding them in another order would change the batches and pixels the tests
    // expect.
    void Build(engine::RenderMode mode)
    {
        // The screen has the size of the back image, so one canvas unit is one pixel and the
        // centre lies at (48, 27).
        engine::Screen::SetResolution(96, 54, false);
        auto* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        engine::SceneObject* root = engine::SceneObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        canvas = root->AddComponent<engine::Canvas>();
        canvas->renderMode = mode;
        canvas->worldCamera = camera;
        // A world-space canvas is an object in the scene, so it is moved and scaled to stand in
        // front of the camera, which looks along +z from the origin.
        if (mode == engine::RenderMode::WorldSpace) {
            root->GetTransform()->SetPosition({0, 0, 60});
            root->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        }
        AddImage(root, "Back", {96, 54}, {0, 0}, engine::Color::Green());
        effect = MakeSystem(
            [](ParticleSystem& s) {
                s.main.startSize = 30.0f;
                s.main.startColor = engine::MinMaxGradient(engine::Color::Red());
                s.main.startLifetime = 10.0f;
            },
            root);
        effect->Emit(1);
        // Centred 20 right of the middle and 40 wide, it spans x 48 to 88. The particle spans 33
        // to 63, so its right half is covered.
        AddImage(root, "Front", {40, 54}, {20, 0}, engine::Color::Blue());
    }
    static void AddImage(engine::SceneObject* parent, const char* name, engine::Vector2 size, engine::Vector2 at,
                         engine::Color color)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent->GetTransform(), false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        object->AddComponent<engine::Image>()->color = color;
    }
    // Recognizes the effect by its additive batch, as the two plain images do not draw that way.
    // Build sets no material, so this relies on the renderer's default being additive.
    bool CanvasDrawsTheEffect() const
    {
        for (const engine::UIDrawBatch& batch : canvas->GetDrawList().batches)
            if (batch.additive) return true;
        return false;
    }

    // Both stay null until Build fills them, and another Build replaces them.
    engine::Canvas* canvas = nullptr;
    ParticleSystem* effect = nullptr;
};

TEST_F(CanvasEffectTest, ScreenCanvasesDrawTheirEffectsBetweenTheGraphicsAroundThem)
{
    struct Case
    {
        engine::RenderMode mode;
        bool drawnByCanvas;
    };
    for (const Case& c :
         {Case{engine::RenderMode::ScreenSpaceOverlay, true}, Case{engine::RenderMode::ScreenSpaceCamera, true},
          Case{engine::RenderMode::WorldSpace, false}}) {
        Restart();
        Build(c.mode);
        // The canvas fills its draw list during a frame, so one has to run before the batches are
        // read.
        RunFrames(1);
        const auto& batches = canvas->GetDrawList().batches;
        EXPECT_EQ(CanvasDrawsTheEffect(), c.drawnByCanvas) << int(c.mode);
        if (c.drawnByCanvas) {
            // Stops the test here on a wrong count, since the next line indexes into the list. The
            // effect in the middle keeps the two images from merging into one batch.
            ASSERT_EQ(batches.size(), 3u) << int(c.mode);
            EXPECT_TRUE(batches[1].additive) << "the effect between the back and the front image";
        }
        // The scene's camera draws the effect only when no screen canvas does.
        EXPECT_EQ(effect->GetComponent<engine::ParticleSystemRenderer>()->IsVisible(), !c.drawnByCanvas) << int(c.mode);
    }
}

TEST_F(CanvasEffectTest, AnOverlayEffectShowsOverTheImageBeforeItAndUnderTheOneAfter)
{
    Build(engine::RenderMode::ScreenSpaceOverlay);
    // A flat texture, so the particle covers its whole square.
    auto flat = std::make_shared<engine::Material>("Particles/Additive");
    flat->SetTexture("_MainTex", engine::Texture2D::WhiteTexture());
    effect->GetComponent<engine::ParticleSystemRenderer>()->sharedMaterials = {flat};
    const auto path = DataDir() / "effect.png";
    // Requested before the frame because the picture is taken while that frame is drawn; the file
    // can be read once RunFrames returns.
    engine::RenderSystem::Get().RequestScreenshot(path);
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    // Column 40 lies in the particle's uncovered left half, where red plus green gives yellow.
    // Column 56 lies under the blue image, and column 10 is outside the particle.
    EXPECT_EQ(shot->GetPixel(40, 27), engine::Color32(255, 255, 0, 255)) << "red added over the green back";
    EXPECT_EQ(shot->GetPixel(56, 27), engine::Color32(0, 0, 255, 255)) << "the front image hides the effect";
    EXPECT_EQ(shot->GetPixel(10, 27), engine::Color32(0, 255, 0, 255));
}

// Without a texture of its own a particle is a soft disc: bright at its centre, clear in its square's corners.
TEST_F(CanvasEffectTest, AnUntexturedParticleDrawsAsASoftDisc)
{
    Build(engine::RenderMode::ScreenSpaceOverlay);
    const auto path = DataDir() / "soft.png";
    engine::RenderSystem::Get().RequestScreenshot(path);
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    // The particle's square spans x 33-63, y 12-42 around (48, 27).
    EXPECT_GT(shot->GetPixel(46, 27).r, 200) << "near the centre";
    // The green back has no red, so the red channel measures the particle alone. Column 37 is 11
    // pixels from the centre and column 46 only 2, both left of the front image.
    EXPECT_LT(shot->GetPixel(37, 27).r, shot->GetPixel(46, 27).r) << "fading towards the rim";
    // About 20 pixels from the centre, beyond the disc's radius of 15, so the additive draw must
    // leave the green exactly as it was.
    EXPECT_EQ(shot->GetPixel(34, 13), engine::Color32(0, 255, 0, 255)) << "the square's corner stays clear";
    EXPECT_EQ(shot->GetPixel(34, 41), engine::Color32(0, 255, 0, 255));
}

TEST_F(ParticleSystemTest, EffectsLeaveTheGameRandomSequenceAlone)
{
    engine::Random::InitState(42);
    // The first value after seeding is the reference. The sequence is then seeded again, so one
    // draw from it while the system is built, woken or emitting would shift the value compared at
    // the end.
    const float first = engine::Random::Range(0.0f, 1.0f);
    engine::Random::InitState(42);
    ParticleSystem* system = MakeSystem([](ParticleSystem& s) {
        // A range of sizes, and of colours below, makes the system need random numbers for its
        // particles; with constants the test would prove little.
        s.main.startSize = engine::MinMaxCurve(0.1f, 2.0f);
        s.main.startColor = engine::MinMaxGradient(engine::Color::Red(), engine::Color::Blue());
    });
    system->Emit(20);
    EXPECT_EQ(engine::Random::Range(0.0f, 1.0f), first);
}

}  // namespace
