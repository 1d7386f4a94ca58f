/*
 * Runs the small visual behaviours of a scene on simulated time: falling wreckage, staged
 * appearances, spinning, shadows, light, post-processing, scrolling, pooling and snow. Each test
 * builds its own objects, sets a component's fields before the first frame, and reads transforms,
 * colliders or materials at chosen moments. Many of those moments sit just before and just after a
 * change, so a new duration in a test means new run times as well. Effects whose speed depends on
 * the frame count are told apart by changing the frame length.
 */
#include "engine/core/AnimationCurve.h"
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/hud/Dead.h"
#include "game/hud/Fresh.h"
#include "game/hud/LightBehaviorAuto.h"
#include "game/hud/MoveUp.h"
#include "game/hud/ParticleRecyle.h"
#include "game/hud/PostVolumeTrigger.h"
#include "game/hud/Rotate.h"
#include "game/hud/RotateObject.h"
#include "game/hud/Rote.h"
#include "game/hud/ScreenSpaceSnow.h"
#include "game/hud/ShadowFollow.h"
#include "game/hud/UVOffsetTween.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using engine::SceneObject;
using engine::Vector3;

// Thirty of these make the half second that the spin cases expect.
constexpr float Frame = 1.0f / 60.0f;

class SceneEffectsTest : public testing_support::EngineFixture
{
protected:
    static SceneObject* Child(SceneObject& parent, const std::string& name, Vector3 position = {})
    {
        SceneObject* child = SceneObject::Create(name);
        child->GetTransform()->SetParent(parent.GetTransform(), false);
        // Set after parenting, so the position is relative to the parent.
        child->GetTransform()->SetLocalPosition(position);
        return child;
    }
};

// Marks the effect copies a test counts.
class Puff final : public engine::Behaviour
{};

// The two waits add up. Pieces hang until 1 s, fall with colliders on until 1 + 2 = 3 s, then lose
// their colliders. The checks stand at 0.9, 1.1, 2.95 and 3.05 s.
TEST_F(SceneEffectsTest, DeadPiecesHangThenFallWithCollisionsThenSinkThroughTheGround)
{
    SceneObject* wreck = SceneObject::Create("Wreck");
    SceneObject* group = Child(*wreck, "Pieces");
    SceneObject* piece = Child(*group, "Piece", {0.0f, 5.0f, 0.0f});
    auto* body = piece->AddComponent<engine::Rigidbody>();
    auto* shape = piece->AddComponent<engine::MeshCollider>();
    // A tetrahedron: four corners and four triangular faces, a small closed shape.
    shape->sharedMesh = std::make_shared<engine::CollisionMesh>(
        engine::CollisionMesh{{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {0.0f, 0.5f, -0.5f}, {0.0f, 0.0f, 0.5f}},
                              {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2}});
    shape->convex = true;
    auto* dead = wreck->AddComponent<game::Dead>();
    dead->Group1 = group->GetTransform();
    dead->ddrag = 3.0f;
    dead->waitTimeForBoom = 1.0f;
    dead->waitTimeForDrop = 2.0f;

    RunFor(0.9f);
    EXPECT_FALSE(body->useGravity);
    EXPECT_FALSE(shape->IsEnabled());
    // While the piece hangs it has the configured drag, which must be cleared for the fall.
    EXPECT_FLOAT_EQ(body->drag, 3.0f);
    EXPECT_NEAR(piece->GetTransform()->GetPosition().y, 5.0f, 0.01f) << "hanging";
    RunFor(0.2f);
    EXPECT_TRUE(body->useGravity);
    EXPECT_TRUE(shape->IsEnabled());
    RunFor(1.85f);
    EXPECT_TRUE(shape->IsEnabled());
    RunFor(0.1f);
    EXPECT_FALSE(shape->IsEnabled()) << "it sinks through the ground";
    EXPECT_FLOAT_EQ(body->drag, 0.0f);
    // About 2.05 s of free fall under normal gravity gives roughly 20.1 units per second. A drag
    // of 3 left on would hold the speed near 9.81 / 3, about 3.3.
    EXPECT_LT(body->GetVelocity().y, -20.0f);
}

TEST_F(SceneEffectsTest, FreshShowsChildrenInTurnEachWithAnEffectThatOutlivesTheSequence)
{
    engine::TemplateRegistry::Register("Test/Puff", [](SceneObject& root) {
        root.AddComponent<Puff>();
        root.AddComponent<engine::ParticleSystem>()->main.loop = false;
    });
    SceneObject* group = SceneObject::Create("Group");
    // The children start inactive, so the count below shows those that Fresh has switched on.
    for (int i = 0; i < 3; ++i)
        Child(*group, "Child" + std::to_string(i), {float(i), 0.0f, 0.0f})->SetActive(false);
    auto* fresh = group->AddComponent<game::Fresh>();
    fresh->Group = group->GetTransform();
    fresh->FreshTime = 0.5f;
    fresh->Effect = engine::Resources::Load<engine::Template>("Test/Puff");
    fresh->EffectTime = 2.0f;
    // Raises each effect above its child, so the first one, at the origin, puts its effect at
    // height 1.
    fresh->y = 1.0f;
    const auto shown = [group] {
        int count = 0;
        for (int i = 0; i < group->GetTransform()->GetChildCount(); ++i)
            count += group->GetTransform()->GetChild(i)->GetSceneObject()->IsActiveSelf() ? 1 : 0;
        return count;
    };
    RunFrames(2);  // set-up, then the first child
    EXPECT_EQ(shown(), 1);
    ASSERT_EQ(engine::FindObjectsOfType<Puff>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<Puff>()[0]->GetTransform()->GetPosition(), (Vector3{0.0f, 1.0f, 0.0f}));
    // Children appear at 0, 0.5 and 1 s. These two steps check at 0.95 s and 1.05 s, on either
    // side of the third.
    RunFor(0.95f);
    EXPECT_EQ(shown(), 2);
    RunFor(0.1f);
    EXPECT_EQ(shown(), 3) << "the third child shows 1 s after the first";
    EXPECT_EQ(engine::FindObjectsOfType<Puff>().size(), 3u);
    RunFor(1.0f);
    EXPECT_EQ(engine::FindObjectsOfType<Puff>().size(), 2u) << "each effect lives its own 2 s";
    // Now 3.1 s after the first child: the last effect began at 1 s and ended at 3 s, well after
    // the sequence was over.
    RunFor(1.05f);
    EXPECT_TRUE(engine::FindObjectsOfType<Puff>().empty());
}

// The group drops by y at set-up and its children are hidden, then they come up one frame apart,
// starting from the last.
TEST_F(SceneEffectsTest, MoveUpSinksTheGroupAndRaisesTheLastChildFirstByAFixedStepPerFrame)
{
    SceneObject* group = SceneObject::Create("Steps");
    SceneObject* first = Child(*group, "First");
    SceneObject* last = Child(*group, "Last", {1.0f, 0.0f, 0.0f});
    auto* rise = group->AddComponent<game::MoveUp>();
    rise->y = 2.0f;
    rise->speed = 0.1f;
    RunFrames(2);  // set-up, then the first to rise
    EXPECT_FLOAT_EQ(group->GetTransform()->GetPosition().y, -2.0f);
    EXPECT_TRUE(last->IsActiveSelf());
    EXPECT_FALSE(first->IsActiveSelf()) << "the last child starts first";
    RunFrames(1);
    EXPECT_TRUE(first->IsActiveSelf());
    // At 0.2 s a frame, a speed scaled by time would carry the child much further than ten steps
    // of 0.1.
    RunFrames(10, 0.2f);  // long frames move no faster
    // Eleven steps have passed since the child appeared, one short and ten long, so it stands at
    // -0.9.
    EXPECT_NEAR(last->GetTransform()->GetPosition().y, -2.0f + 0.1f * 11.0f, 0.01f);
    // The climb of 2 takes 20 steps. This goes well beyond that, so an overshoot would show.
    RunFrames(30);
    EXPECT_NEAR(last->GetTransform()->GetPosition().y, 0.0f, 0.001f) << "it stops at its old height";
    EXPECT_NEAR(first->GetTransform()->GetPosition().y, 0.0f, 0.001f);
    EXPECT_FLOAT_EQ(last->GetTransform()->GetPosition().x, 1.0f);
}

struct SpinCase
{
    // Becomes part of the test's name, so it must be unique and hold just letters, digits or
    // underscores.
    const char* name;
    std::function<void(SceneObject&)> add;
    Vector3 startEuler;
    Vector3 eulerAfterHalfASecond;
};

class Spinners : public SceneEffectsTest, public ::testing::WithParamInterface<SpinCase>
{};

TEST_P(Spinners, TurnAtTheirOwnRate)
{
    SceneObject* object = SceneObject::Create("Spinner");
    object->GetTransform()->SetEulerAngles(GetParam().startEuler);
    GetParam().add(*object);
    RunFrames(30, Frame);
    EXPECT_EQ(object->GetTransform()->GetRotation(), engine::Quaternion::Euler(GetParam().eulerAfterHalfASecond));
}

// The half-second angles mean 100 degrees per second for Rotate, 15 for RotateObject and 90 for
// Rote. Rotate starts tilted by 20 degrees to show that its turn leaves the tilt alone.
INSTANTIATE_TEST_SUITE_P(
    SceneEffects, Spinners,
    ::testing::Values(
        SpinCase{"Rotate", [](SceneObject& o) { o.AddComponent<game::Rotate>(); }, {20, 0, 0}, {20, 50, 0}},
        SpinCase{"RotateObject", [](SceneObject& o) { o.AddComponent<game::RotateObject>(); }, {}, {0, 7.5f, 0}},
        SpinCase{"RoteIgnoresItsDesignerSpeed",
                 [](SceneObject& o) {
                     auto* rote = o.AddComponent<game::Rote>();
                     rote->x = 1.0f;
                     // If this speed were used, the object would not stand at 45 degrees after
                     // half a second.
                     rote->speed = 500.0f;
                 },
                 {},
                 {45, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneEffectsTest, ABlobShadowHidesOverAGapAndComesBackOnTheFarSide)
{
    SceneObject* ground = SceneObject::Create("Ground");
    // The box is centred half its height below zero, so its top lies at y = 0. It covers x from -9
    // to -1 and the far one 4 to 12, which leaves a gap between them.
    ground->GetTransform()->SetPosition({-5.0f, -0.5f, 0.0f});
    ground->AddComponent<engine::BoxCollider>()->size = {8.0f, 1.0f, 8.0f};
    SceneObject* far = SceneObject::Create("FarSide");
    far->GetTransform()->SetPosition({8.0f, -0.5f, 0.0f});
    far->AddComponent<engine::BoxCollider>()->size = {8.0f, 1.0f, 8.0f};
    SceneObject* hips = SceneObject::Create("Hips");
    hips->GetTransform()->SetPosition({-5.0f, 1.0f, 0.0f});
    SceneObject* shadow = SceneObject::Create("Shadow");
    auto* picture = shadow->AddComponent<engine::SpriteRenderer>();
    auto* follow = shadow->AddComponent<game::ShadowFollow>();
    follow->hipsTr = hips->GetTransform();
    follow->groundLayer = 1;

    RunFrames(2);
    EXPECT_TRUE(picture->IsEnabled());
    // The shadow floats 0.01 above the ground's surface.
    EXPECT_NEAR(shadow->GetTransform()->GetPosition().y, 0.01f, 1e-4f);
    hips->GetTransform()->SetPosition({1.5f, 1.0f, 0.0f});
    RunFrames(2);
    EXPECT_FALSE(picture->IsEnabled());
    // Just the sprite is switched off. A deactivated object would get no more frames and could not
    // find the far side.
    EXPECT_TRUE(shadow->IsActiveSelf()) << "the check goes on while the shadow is hidden";
    hips->GetTransform()->SetPosition({8.0f, 1.0f, 0.0f});
    RunFrames(2);
    EXPECT_TRUE(picture->IsEnabled());
    EXPECT_NEAR(shadow->GetTransform()->GetPosition().x, 8.0f, 1e-4f);
}

// A tagged camera with a post-processing stack and a collider, plus a trigger volume. The tests
// call the trigger handlers themselves, so no physics overlap is needed.
class PostVolumeTest : public SceneEffectsTest
{
protected:
    PostVolumeTest()
    {
        SceneObject* camera = SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<engine::Camera>();
        stack = camera->AddComponent<engine::PostProcessingBehaviour>();
        stack->profile = own;
        cameraCollider = camera->AddComponent<engine::SphereCollider>();
        trigger = SceneObject::Create("Volume")->AddComponent<game::PostVolumeTrigger>();
        trigger->profile = volume;
    }
    // Hands over the camera's own collider, as an overlap would. The cast makes the call go
    // through the base class declaration.
    void Enter() { static_cast<engine::Behaviour*>(trigger)->OnTriggerEnter(*cameraCollider); }
    void Leave() { static_cast<engine::Behaviour*>(trigger)->OnTriggerExit(*cameraCollider); }

    // Two separate objects, so the pointer comparisons can tell them apart. Both are created
    // before the constructor body uses them.
    std::shared_ptr<engine::PostProcessingProfile> own = std::make_shared<engine::PostProcessingProfile>();
    std::shared_ptr<engine::PostProcessingProfile> volume = std::make_shared<engine::PostProcessingProfile>();
    engine::PostProcessingBehaviour* stack = nullptr;
    engine::Collider* cameraCollider = nullptr;
    game::PostVolumeTrigger* trigger = nullptr;
};

TEST_F(PostVolumeTest, TheCameraTakesTheVolumesProfileAMomentAfterEnteringAndItsOwnAfterLeaving)
{
    Enter();
    // The swap falls between 0.7 s and 0.75 s after entering, and the two checks enclose it.
    RunFor(0.7f);
    EXPECT_EQ(stack->profile, own);
    RunFor(0.05f);
    EXPECT_EQ(stack->profile, volume);
    Leave();
    RunFor(0.75f);
    EXPECT_EQ(stack->profile, own);
}

TEST_F(PostVolumeTest, LeavingDuringTheSwapStillEndsWithTheCamerasOwnProfile)
{
    Enter();
    RunFor(0.3f);
    Leave();
    RunFor(0.45f);
    // At 0.75 s after entering, the volume's profile still arrives although the camera has left.
    // Leaving does not cancel the first swap, and its own result follows later.
    EXPECT_EQ(stack->profile, volume);
    RunFor(0.75f);
    EXPECT_EQ(stack->profile, own);
}

TEST_F(PostVolumeTest, WhileFadedInNeitherEnteringNorLeavingSwaps)
{
    trigger->fadeIn();
    Enter();
    // Longer than a swap takes, so an ignored entry cannot be confused with a late one.
    RunFor(1.0f);
    EXPECT_EQ(stack->profile, own);
    trigger->fadeOut();
    Enter();
    RunFor(0.75f);
    EXPECT_EQ(stack->profile, volume);
}

TEST_F(SceneEffectsTest, ALightFollowsItsCurveAndRepeatsItEveryCycle)
{
    SceneObject* lamp = SceneObject::Create("Lamp");
    auto* light = lamp->AddComponent<engine::Light>();
    auto* flicker = lamp->AddComponent<game::LightBehaviorAuto>();
    flicker->LightCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    // Stretches the one-second curve to a two-second cycle, while GraphScaleY divides its value.
    flicker->GraphScaleX = 2.0f;
    flicker->GraphScaleY = 2.0f;
    RunFor(1.0f, 0.25f);
    // The expected value is 0.25. One frame of 0.25 s moves the result by 0.0625, so the tolerance
    // allows for being a frame off.
    EXPECT_NEAR(light->intensity, 0.5f / 2.0f, 0.07f) << "half way along the curve, divided by 2";
    const float atOneSecond = light->intensity;
    RunFor(2.25f, 0.25f);  // a cycle wraps in the frame after it ran past its 2 s
    EXPECT_NEAR(light->intensity, atOneSecond, 1e-5f) << "the same point of the next cycle";
}

TEST_F(SceneEffectsTest, ATextureScrollsInLoopsWhileEnabledAndStopsWhenDisabled)
{
    SceneObject* banner = SceneObject::Create("Banner");
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    auto* scroll = banner->AddComponent<game::UVOffsetTween>();
    scroll->_mat = material;
    scroll->_startOffset = {0.0f, 0.0f};
    scroll->_endOffset = {0.0f, 1.0f};
    scroll->_duration = 1.0f;
    scroll->_isLoop = true;
    // Switching the object off and on restarts the component with the fields set above in place.
    banner->SetActive(false);
    banner->SetActive(true);
    RunFor(1.5f, 0.25f);
    // After 1.5 s of a one-second loop the offset is halfway again. Without looping it would have
    // stayed at the end or run on.
    EXPECT_NEAR(material->GetTextureOffset("_MainTex").y, 0.5f, 0.01f) << "the second loop starts from the start";
    banner->SetActive(false);
    // The material keeps its last offset when scrolling stops, so that value is the reference.
    const float stopped = material->GetTextureOffset("_MainTex").y;
    RunFor(0.5f, 0.25f);
    EXPECT_FLOAT_EQ(material->GetTextureOffset("_MainTex").y, stopped);
}

TEST_F(SceneEffectsTest, APooledEffectGoesBackToThePoolWhenItsParticlesStop)
{
    engine::TemplateRegistry::Register("Test/Sparks", [](SceneObject& root) {
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.duration = 0.2f;
        particles->main.loop = false;
        particles->main.startLifetime = 0.1f;
        // The callback is how the particle system tells ParticleRecyle that it has stopped, and
        // that returns the object to the pool.
        particles->main.stopAction = engine::ParticleSystemStopAction::Callback;
        root.AddComponent<game::ParticleRecyle>();
    });
    const auto sparks = engine::Resources::Load<engine::Template>("Test/Sparks");
    SceneObject* effect =
        game::SceneNodePool::Instance()->CreateObject(sparks.get(), Vector3{}, engine::Quaternion::Identity());
    EXPECT_TRUE(effect->IsActiveSelf());
    // Particles last at most 0.2 + 0.1 = 0.3 s, so the effect has certainly stopped by now.
    RunFor(0.6f);
    EXPECT_FALSE(effect->IsActiveSelf());
    // The pool deactivates the object and does not destroy it, so the same template yields the
    // same pointer again.
    EXPECT_EQ(game::SceneNodePool::Instance()->CreateObject(sparks.get(), Vector3{}, engine::Quaternion::Identity()),
              effect)
        << "the next one reuses it";
}

TEST_F(SceneEffectsTest, SnowAsksForDepthAndNormalsAndPassesItsSettingsToTheShader)
{
    SceneObject* object = SceneObject::Create("Main Camera");
    object->GetTransform()->SetPosition({1.0f, 2.0f, 3.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    auto* snow = object->AddComponent<game::ScreenSpaceSnow>();
    snow->SnowColor = engine::Color{0.2f, 0.3f, 0.1f, 1.0f};
    snow->BottomThreshold = 0.25f;
    // No frame has run, so the depth mode was requested when the component was added.
    EXPECT_EQ(camera->depthTextureMode, engine::DepthTextureMode::DepthNormals);
    const engine::Material* material = snow->GetPassMaterial(*camera);
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader()->GetName(), "Vrel/ScreenSpaceSnow");
    // All four channels are multiplied by 3, alpha included: 0.2 becomes 0.6 and 1 becomes 3.
    EXPECT_EQ(material->GetColor("_SnowColor"), (engine::Color{0.6f, 0.9f, 0.3f, 3.0f}));
    EXPECT_FLOAT_EQ(material->GetFloat("_BottomThreshold"), 0.25f);
    // This and the texture scale were not set above, so they check the component's defaults.
    EXPECT_FLOAT_EQ(material->GetFloat("_TopThreshold"), 1.0f);
    EXPECT_FLOAT_EQ(material->GetFloat("_SnowTexScale"), 0.1f);
    // The camera's origin must map to its place in the world, which shows that the matrix goes
    // from camera to world and not the other way.
    EXPECT_EQ(material->GetMatrix("_CamToWorld").MultiplyPoint3x4(Vector3::Zero()), (Vector3{1.0f, 2.0f, 3.0f}));
}

}  // namespace
