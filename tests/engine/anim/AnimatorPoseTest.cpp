/*
 * Checks the pose an animator leaves on the transforms and properties of a small rig. A test
 * typically loads clips with simple keys, starts a state or lets the default one run, steps frames
 * and reads the rig back, so the expected value can be worked out by hand from keys, weights and
 * time. A frame of zero length applies a Play call and poses the rig without moving time on, which
 * lets some tests sample an exact point of a clip.
 */
#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "tests/engine/anim/AnimTestRig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using anim_test::AnimatorFixture;
using engine::Vector3;

// Base plays Arms at x = 0 and Gun at y = 1; the Upper layer holds Arms at x = 4 and Gun at y = 5.
constexpr const char* TwoLayers = R"({
  "clips": [
    {"name": "Base", "loop": true, "length": 1, "tracks": [
        {"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]},
        {"path": "Arms/Gun", "property": "position", "keys": [[0, 0, 1, 0]]}]},
    {"name": "Upper", "loop": true, "length": 1, "tracks": [
        {"path": "Arms", "property": "position", "keys": [[0, 4, 0, 0]]},
        {"path": "Arms/Gun", "property": "position", "keys": [[0, 0, 5, 0]]}]}],
  "layers": [
    {"name": "Base", "states": [{"name": "Base", "clip": "Base"}]},
    {"name": "Upper", "weight": 0.25, "mask": MASK, "states": [{"name": "Upper", "clip": "Upper"}]}]
})";

// MASK is not valid JSON by itself, so the text must pass through here before it is parsed. The
// mask is the text of a JSON array; an empty one leaves the layer unrestricted.
std::string WithMask(const char* mask)
{
    std::string json = TwoLayers;
    json.replace(json.find("MASK"), 4, mask);
    return json;
}

class AnimatorPoseTest : public AnimatorFixture
{};

TEST_F(AnimatorPoseTest, LayerWeightBlendsTheUpperLayerOverTheBase)
{
    Use(WithMask("[]"));
    RunFrames(1);
    // x is 0 + 0.25 * (4 - 0) = 1 and y is 1 + 0.25 * (5 - 1) = 2.
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(gun->GetLocalPosition().y, 2.0f);
    animator->SetLayerWeight(1, 1.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 4.0f);
    animator->SetLayerWeight(1, 0.0f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(gun->GetLocalPosition().y, 1.0f);
}

TEST_F(AnimatorPoseTest, BaseLayerAlwaysWeighsOne)
{
    Use(WithMask("[]"));
    animator->SetLayerWeight(0, 0.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);
    EXPECT_EQ(animator->GetLayerIndex("Upper"), 1);
}

TEST_F(AnimatorPoseTest, MaskKeepsALayerToItsTransforms)
{
    Use(WithMask(R"(["Arms/Gun"])"));
    animator->SetLayerWeight(1, 1.0f);
    RunFrames(1);
    // At full weight the upper layer would put Arms at 4; the mask leaves it to the base layer.
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(gun->GetLocalPosition().y, 5.0f);
}

TEST_F(AnimatorPoseTest, AdditiveLayerAddsItsChangeFromTheFirstKey)
{
    Use(R"({
      "clips": [
        {"name": "Base", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 3, 0, 0]]},
                                                               {"path": "Arms", "property": "rotation", "keys": [[0, 0, 30, 0]]}]},
        {"name": "Recoil", "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 1, 1, 1], [1, 1, 3, 1]]},
                                                   {"path": "Arms", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 40, 0]]}]}],
      "layers": [
        {"name": "Base", "states": [{"name": "Base", "clip": "Base"}]},
        {"name": "Kick", "blending": "additive", "weight": 0.5, "states": [{"name": "Recoil", "clip": "Recoil"}]}]
    })");
    // Mid clip the Recoil position is (1, 2, 1). Less its first key (1, 1, 1) that is (0, 1, 0),
    // and half weight adds 0.5 to y. Were the first key not taken off, x would read 3.5.
    animator->Play("Recoil", 1, 0.5f);
    RunFrames(1, 0.0f);
    EXPECT_NEAR(arms->GetLocalPosition().x, 3.0f, 1e-5f);
    EXPECT_NEAR(arms->GetLocalPosition().y, 0.5f, 1e-5f);      // half of the 1 m rise at mid clip
    EXPECT_NEAR(arms->GetLocalEulerAngles().y, 40.0f, 1e-3f);  // 30 plus half of 20
}

TEST_F(AnimatorPoseTest, OneDimensionalBlendMixesClipsByTheParameter)
{
    Use(R"({
      "parameters": [{"name": "MoveSpeed", "type": "float"}],
      "clips": [
        {"name": "Idle", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0]]}]},
        {"name": "Walk", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 2, 0, 0]]}]},
        {"name": "Run", "loop": true, "length": 0.5, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 6, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Movement", "blend": {"parameter": "MoveSpeed", "motions": [
          {"clip": "Run", "threshold": 1}, {"clip": "Idle", "threshold": 0}, {"clip": "Walk", "threshold": 0.5}]}}]}]
    })");
    struct Case
    {
        float speed;
        float x;
        float length;
    };
    // The motions are listed out of threshold order, yet blend between neighbours by value. Speed
    // 0.25 lies halfway from Idle to Walk, giving x = 1; 0.75 lies halfway from Walk to Run,
    // giving x = (2 + 6) / 2 = 4 and length (1 + 0.5) / 2 = 0.75. Speeds outside 0 to 1 take the
    // nearest end clip alone.
    for (const Case c :
         {Case{-1.0f, 0.0f, 1.0f}, Case{0.25f, 1.0f, 1.0f}, Case{0.75f, 4.0f, 0.75f}, Case{2.0f, 6.0f, 0.5f}}) {
        animator->SetFloat("MoveSpeed", c.speed);
        RunFrames(1);
        EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, c.x) << "at speed " << c.speed;
        EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).length, c.length) << "at speed " << c.speed;
    }
}

TEST_F(AnimatorPoseTest, StateWithoutATrackReturnsTheTransformToRest)
{
    // This becomes the rest position, so it has to be set before a frame moves Arms.
    arms->SetLocalPosition(Vector3(0, 0, 9));
    Use(R"({
      "clips": [
        {"name": "Reload", "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 1, 1, 1]]}]},
        {"name": "Idle", "loop": true, "length": 1}],
      "layers": [{"name": "Base", "default": "Reload", "states": [{"name": "Reload", "clip": "Reload"}, {"name": "Idle", "clip": "Idle"}]}]
    })");
    RunFrames(1);
    EXPECT_EQ(arms->GetLocalPosition(), Vector3(1, 1, 1));
    animator->Play("Idle");
    RunFrames(1);
    // Idle has no track for Arms. The position of the last pose, (1, 1, 1), must not linger.
    EXPECT_EQ(arms->GetLocalPosition(), Vector3(0, 0, 9));
}

TEST_F(AnimatorPoseTest, InterpolationModesShapeTheTrack)
{
    Use(R"({
      "clips": [{"name": "A", "length": 2, "tracks": [
          {"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0], [1, 2, 2, 0], [2, 0, 0, 0]]},
          {"path": "Arms", "property": "scale", "interpolation": "step", "keys": [[0, 1, 1, 1], [1, 3, 3, 3]]},
          {"path": "Arms/Gun", "property": "position", "interpolation": "smooth", "keys": [[0, 0, 0, 0], [1, 2, 0, 0], [2, 0, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    animator->Play("A", 0, 0.25f);  // 0.5 s in
    RunFrames(1, 0.0f);
    // Halfway between the keys at 0 and 1 s the straight line gives 1, while the step track still
    // holds its first key.
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(arms->GetLocalScale().x, 1.0f);
    // Smooth keys keep a flat top at the middle key and pass it above the straight line between.
    EXPECT_GT(gun->GetLocalPosition().x, 1.0f);
    animator->Play("A", 0, 0.5f);
    RunFrames(1, 0.0f);
    // At exactly 1 s the step track has already switched to its second key and the smooth track
    // passes through its middle key.
    EXPECT_FLOAT_EQ(arms->GetLocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(gun->GetLocalPosition().x, 2.0f);
}

TEST_F(AnimatorPoseTest, RotationKeysMayTurnPastHalfATurn)
{
    Use(R"({
      "clips": [{"name": "Spin", "length": 1, "tracks": [{"path": "Arms", "property": "rotation", "keys": [[0, 0, 0, 0], [1, 0, 270, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Spin", "clip": "Spin"}]}]
    })");
    animator->Play("Spin", 0, 0.5f);
    RunFrames(1, 0.0f);
    // The angles themselves are interpolated, 270 / 2 = 135. The shorter way round would go
    // through -45, read as 315.
    EXPECT_NEAR(arms->GetLocalEulerAngles().y, 135.0f, 1e-3f);
}

// Writes a bone in LateUpdate, after the animation step, and remembers what the animation left there.
class BoneOverride : public engine::Behaviour
{
public:
    // Has to be set before the first frame, since LateUpdate reads through it straight away.
    engine::Transform* bone = nullptr;
    Vector3 seen;

protected:
    void LateUpdate() override
    {
        // Read before the write below, or it would hold this component's own value instead of the
        // animation's.
        seen = bone->GetLocalPosition();
        bone->SetLocalPosition(Vector3(7, 7, 7));
    }
};

TEST_F(AnimatorPoseTest, LateUpdateRunsAfterThePoseAndItsWriteStands)
{
    Use(R"({
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 1, 2, 3]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    auto* aim = rig->AddComponent<BoneOverride>();
    aim->bone = arms;
    // The second frame matters: it shows the animation writing over the (7, 7, 7) left by the
    // first one before LateUpdate runs again.
    RunFrames(2);
    EXPECT_EQ(aim->seen, Vector3(1, 2, 3));
    EXPECT_EQ(arms->GetLocalPosition(), Vector3(7, 7, 7));
}

TEST_F(AnimatorPoseTest, DisablingLeavesTheTransformsWhereTheyAre)
{
    Use(R"({
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [{"path": "Arms", "property": "position", "keys": [[0, 0, 0, 0], [1, 1, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    RunFrames(1, 0.25f);
    animator->SetEnabled(false);
    // Taken after disabling, so the check against 0.25 also shows that disabling itself does not
    // put the rest position back.
    const Vector3 pose = arms->GetLocalPosition();
    RunFrames(3, 0.25f);
    EXPECT_EQ(arms->GetLocalPosition(), pose);
    EXPECT_FLOAT_EQ(pose.x, 0.25f);
}

TEST_F(AnimatorPoseTest, ReEnablingStartsOverUnlessTheStateIsKept)
{
    Use(R"({
      "parameters": [{"name": "Aim", "type": "bool"}],
      "clips": [{"name": "A", "loop": true, "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "A"}, {"name": "Death", "clip": "A"}]}]
    })");
    // Idle is the default as the first state listed. Without keeping, reactivation returns to it
    // and sets Aim back to false; with keeping, both Death and Aim survive. No frame runs after
    // reactivation, so this happens at once.
    for (const bool keep : {false, true}) {
        animator->keepAnimatorStateOnDisable = keep;
        animator->SetBool("Aim", true);
        animator->Play("Death");
        RunFrames(1);
        rig->SetActive(false);
        rig->SetActive(true);
        EXPECT_EQ(Current(), keep ? "Death" : "Idle") << "keep " << keep;
        EXPECT_EQ(animator->GetBool("Aim"), keep) << "keep " << keep;
    }
}

TEST_F(AnimatorPoseTest, MissingTransformIsReportedOnceAndTheRestPlays)
{
    Use(R"({
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [
          {"path": "Legs", "property": "position", "keys": [[0, 1, 0, 0]]},
          {"path": "Arms", "property": "position", "keys": [[0, 2, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    RunFrames(3);
    EXPECT_FLOAT_EQ(arms->GetLocalPosition().x, 2.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no transform 'Legs'"), 1);
}

TEST_F(AnimatorPoseTest, RebindPicksUpATransformAddedLater)
{
    Use(R"({
      "clips": [{"name": "A", "loop": true, "length": 1, "tracks": [{"path": "Arms/Mag", "property": "position", "keys": [[0, 1, 0, 0]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "A"}]}]
    })");
    // This frame runs while Arms/Mag does not exist, so the track has no target until Rebind looks
    // the path up again.
    RunFrames(1);
    engine::Transform* mag = AddChild(arms, "Mag");
    animator->Rebind();
    RunFrames(1);
    EXPECT_FLOAT_EQ(mag->GetLocalPosition().x, 1.0f);
}

// A component with a float the clips may drive.
class Fader : public engine::Component
{
public:
    float alpha = 1.0f;
};

TEST_F(AnimatorPoseTest, FloatTrackDrivesARegisteredProperty)
{
    // Ties the names used in the clip to a setter and a getter, and comes before the clip is
    // loaded so that the track can find them. Nothing registers beta, which gives the error
    // checked below.
    engine::AnimatedProperties::Register<Fader>(
        "Fader", "alpha", [](Fader& f, float v) { f.alpha = v; }, [](Fader& f) { return f.alpha; });
    auto* fader = gun->GetSceneObject()->AddComponent<Fader>();
    Use(R"({
      "clips": [{"name": "Fade", "length": 1, "tracks": [
          {"path": "Arms/Gun", "component": "Fader", "property": "alpha", "keys": [[0, 1], [1, 0]]},
          {"path": "Arms/Gun", "component": "Fader", "property": "beta", "keys": [[0, 1]]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Fade", "clip": "Fade"}]}]
    })");
    RunFrames(3, 0.25f);
    // 0.75 s down a line from 1 to 0 leaves 0.25; float keys hold a time and one value.
    EXPECT_FLOAT_EQ(fader->alpha, 0.25f);
    EXPECT_TRUE(log.HasError("Fader.beta is not an animated property"));
}

}  // namespace
