/*
 * Runs the tweens that move, scale and turn a transform and checks where they leave it. The
 * fixture sets a child under an offset parent, so mixing up world and local values gives wrong
 * numbers. Two table-driven tests cover end values and rotation modes: a row supplies the input,
 * RunFrames advances the time and the result is read back from the transform. The remaining tests
 * cover swaying, slerping, paths, killing and null transforms. Making a tween is enough to have it
 * played, so several tests drop the returned handle.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Transform;
using engine::Tween;
using engine::Vector3;

constexpr float Quarter = 0.25f;

// Compares by component, and a failed axis does not stop the checks of the others.
void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// An object at local (1, 2, 3) under a parent at (10, 0, 0), so world and local values differ.
class TransformTweenTest : public testing_support::EngineFixture
{
protected:
    // The base fixture is fully constructed before this body runs, so scene objects can be created
    // here.
    TransformTweenTest()
    {
        engine::SceneObject* parent = engine::SceneObject::Create("Parent");
        parent->GetTransform()->SetPosition({10.0f, 0.0f, 0.0f});
        engine::SceneObject* child = engine::SceneObject::Create("Child");
        transform = child->GetTransform();
        transform->SetParent(parent->GetTransform(), false);
        // The world position is now (11, 2, 3), and the world rows of the table expect those
        // numbers on the axes they leave alone.
        transform->SetLocalPosition({1.0f, 2.0f, 3.0f});
    }

    // Points to the child's transform and is not to be used once that object is destroyed.
    Transform* transform = nullptr;
};

struct TargetCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only characters
    // that are valid there.
    const char* name;
    std::function<Tween(Transform*)> make;  // a one-second tween
    // Picks the property to compare, which lets one test body serve position and scale, world and
    // local.
    std::function<Vector3(const Transform&)> read;
    Vector3 expected;  // read after the second
};

// Uses WithParamInterface because TestWithParam would bring in the base Test class a second time
// beside the fixture.
class TransformTargetTest : public TransformTweenTest, public ::testing::WithParamInterface<TargetCase>
{};

TEST_P(TransformTargetTest, ReachesItsEndAndLeavesTheOtherAxes)
{
    const TargetCase& c = GetParam();
    // The linear ease is set on the returned handle, which is then dropped while the tween plays
    // on.
    c.make(transform).SetEase(Ease::Linear);
    RunFrames(4, Quarter);
    ExpectNear(c.read(*transform), c.expected);
}

Vector3 Position(const Transform& t) { return t.GetPosition(); }
Vector3 LocalPosition(const Transform& t) { return t.GetLocalPosition(); }
Vector3 Scale(const Transform& t) { return t.GetLocalScale(); }

// A row expects its end value on the tweened axes and the fixture's start on the others. PositionX
// to 0, for example, expects (0, 2, 3) in world space, where writing 0 to the local x would give
// 10. RelativeLocalY adds -2 to the start of 2 and ends at 0.
INSTANTIATE_TEST_SUITE_P(
    Tween, TransformTargetTest,
    ::testing::Values(
        TargetCase{"Position",
                   [](Transform* t) {
                       return engine::TweenPosition(t, {0.0f, 5.0f, 0.0f}, 1.0f);
                   },
                   Position,
                   {0.0f, 5.0f, 0.0f}},
        TargetCase{"PositionX",
                   [](Transform* t) { return engine::TweenPositionX(t, 0.0f, 1.0f); },
                   Position,
                   {0.0f, 2.0f, 3.0f}},
        TargetCase{"PositionY",
                   [](Transform* t) { return engine::TweenPositionY(t, 7.0f, 1.0f); },
                   Position,
                   {11.0f, 7.0f, 3.0f}},
        TargetCase{"PositionZ",
                   [](Transform* t) { return engine::TweenPositionZ(t, -1.0f, 1.0f); },
                   Position,
                   {11.0f, 2.0f, -1.0f}},
        TargetCase{"LocalPosition",
                   [](Transform* t) {
                       return engine::TweenLocalPosition(t, {4.0f, 5.0f, 6.0f}, 1.0f);
                   },
                   LocalPosition,
                   {4.0f, 5.0f, 6.0f}},
        TargetCase{"LocalPositionX",
                   [](Transform* t) { return engine::TweenLocalPositionX(t, 0.0f, 1.0f); },
                   LocalPosition,
                   {0.0f, 2.0f, 3.0f}},
        TargetCase{"LocalPositionY",
                   [](Transform* t) { return engine::TweenLocalPositionY(t, -500.0f, 1.0f); },
                   LocalPosition,
                   {1.0f, -500.0f, 3.0f}},
        TargetCase{"LocalPositionZ",
                   [](Transform* t) { return engine::TweenLocalPositionZ(t, 9.0f, 1.0f); },
                   LocalPosition,
                   {1.0f, 2.0f, 9.0f}},
        TargetCase{"RelativeLocalY",
                   [](Transform* t) { return engine::TweenLocalPositionY(t, -2.0f, 1.0f).SetRelative(); },
                   LocalPosition,
                   {1.0f, 0.0f, 3.0f}},
        TargetCase{"Scale",
                   [](Transform* t) {
                       return engine::TweenScale(t, {2.0f, 3.0f, 4.0f}, 1.0f);
                   },
                   Scale,
                   {2.0f, 3.0f, 4.0f}},
        TargetCase{
            "UniformScale", [](Transform* t) { return engine::TweenScale(t, 0.7f, 1.0f); }, Scale, {0.7f, 0.7f, 0.7f}},
        TargetCase{
            "ScaleX", [](Transform* t) { return engine::TweenScaleX(t, 2.0f, 1.0f); }, Scale, {2.0f, 1.0f, 1.0f}},
        TargetCase{
            "ScaleY", [](Transform* t) { return engine::TweenScaleY(t, 0.0f, 1.0f); }, Scale, {1.0f, 0.0f, 1.0f}},
        TargetCase{
            "ScaleZ", [](Transform* t) { return engine::TweenScaleZ(t, 3.0f, 1.0f); }, Scale, {1.0f, 1.0f, 3.0f}},
        TargetCase{"RelativeScale",
                   [](Transform* t) {
                       // Relative ends are added to the start scale of (1, 1, 1), so only x
                       // changes, to 2.
                       return engine::TweenScale(t, {1.0f, 0.0f, 0.0f}, 1.0f).SetRelative();
                   },
                   Scale,
                   {2.0f, 1.0f, 1.0f}}),
    [](const ::testing::TestParamInfo<TargetCase>& info) { return std::string(info.param.name); });

struct RotationCase
{
    const char* name;
    // The angles to reach in the two Fast modes, but an amount to add in the two Add modes.
    Vector3 end;
    RotateMode mode;
    // The end alone cannot prove a full turn, which finishes where it began; the halfway angle
    // shows that the turn took place.
    float halfwayZ;  // local z angle after half the tween
    float endZ;
};

class RotationModeTest : public TransformTweenTest, public ::testing::WithParamInterface<RotationCase>
{};

TEST_P(RotationModeTest, TurnsTheWayItsModeSays)
{
    const RotationCase& c = GetParam();
    transform->SetLocalEulerAngles({0.0f, 0.0f, 10.0f});
    engine::TweenLocalRotation(transform, c.end, 1.0f, c.mode).SetEase(Ease::Linear);
    RunFrames(2, Quarter);
    EXPECT_NEAR(transform->GetLocalEulerAngles().z, c.halfwayZ, 1e-2f);
    RunFrames(2, Quarter);
    EXPECT_NEAR(transform->GetLocalEulerAngles().z, c.endZ, 1e-2f);
}

// All rows start at 10 degrees. Fast to 290 goes 80 degrees down, so it passes -30, read as 330.
// FastBeyond360 to 370 keeps the full 360 degrees and passes 190, as does adding 360. Adding 90
// passes 55 and ends at 100.
INSTANTIATE_TEST_SUITE_P(
    Tween, RotationModeTest,
    ::testing::Values(RotationCase{"FastTakesTheShortWay", {0.0f, 0.0f, 290.0f}, RotateMode::Fast, 330.0f, 290.0f},
                      RotationCase{
                          "FastBeyond360TurnsAsGiven", {0.0f, 0.0f, 370.0f}, RotateMode::FastBeyond360, 190.0f, 10.0f},
                      RotationCase{"LocalAxisAddAdds", {0.0f, 0.0f, 360.0f}, RotateMode::LocalAxisAdd, 190.0f, 10.0f},
                      RotationCase{"WorldAxisAddAdds", {0.0f, 0.0f, 90.0f}, RotateMode::WorldAxisAdd, 55.0f, 100.0f}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(TransformTweenTest, AWorldRotationSwaysBackAndForth)
{
    // Ten degrees either way about the vertical, yoyo without end.
    transform->SetRotation(engine::Quaternion::Euler(0.0f, 10.0f, 0.0f));
    // One way takes 2 s, so the upright position comes after 1 s, the far end after 2 s and the
    // start again after 4 s.
    engine::TweenRotation(transform, {0.0f, -10.0f, 0.0f}, 2.0f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
    RunFrames(4, Quarter);
    // Measured as an angle between rotations, since a y angle near 0 might also be read as nearly
    // 360.
    EXPECT_NEAR(engine::Quaternion::Angle(transform->GetRotation(), engine::Quaternion::Identity()), 0.0f, 1e-2f);
    RunFrames(4, Quarter);
    // Minus ten degrees is read back as 350.
    EXPECT_NEAR(transform->GetEulerAngles().y, 350.0f, 1e-2f);
    RunFrames(8, Quarter);
    EXPECT_NEAR(transform->GetEulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(TransformTweenTest, AQuaternionRotationSlerps)
{
    engine::TweenLocalRotation(transform, engine::Quaternion::Euler(0.0f, 90.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    RunFrames(2, Quarter);
    // Half of a turn of 90 degrees about a single axis.
    EXPECT_NEAR(transform->GetLocalEulerAngles().y, 45.0f, 1e-2f);
}

TEST_F(TransformTweenTest, ALocalPathLoopsAtAnEvenSpeedAndResumesAfterAPause)
{
    // A glow circling a square of 96 units a side, three seconds a lap.
    transform->SetLocalPosition({48.0f, 48.0f, 0.0f});
    // The last point repeats the first, which closes the square so that a new lap starts without a
    // jump.
    Tween lap = engine::TweenLocalPath(transform,
                                       {{48.0f, 48.0f, 0.0f},
                                        {-48.0f, 48.0f, 0.0f},
                                        {-48.0f, -48.0f, 0.0f},
                                        {48.0f, -48.0f, 0.0f},
                                        {48.0f, 48.0f, 0.0f}},
                                       3.0f)
                    .SetEase(Ease::Linear)
                    .SetLoops(-1);
    // A side takes four of these steps, 24 units each. The step is 0.1875 s, exact in binary, so
    // the corners are hit precisely.
    const float sixteenth = 3.0f / 16.0f;  // of a lap
    RunFrames(2, sixteenth);
    ExpectNear(transform->GetLocalPosition(), {0.0f, 48.0f, 0.0f});
    // Eight steps in all make half a lap, which is the opposite corner.
    RunFrames(6, sixteenth);
    ExpectNear(transform->GetLocalPosition(), {-48.0f, -48.0f, 0.0f});
    lap.Pause();
    RunFrames(6, sixteenth);
    ExpectNear(transform->GetLocalPosition(), {-48.0f, -48.0f, 0.0f});
    lap.Play();
    // Twenty steps played in all: sixteen close the lap and four more follow the first side of the
    // next. The six paused frames do not count.
    RunFrames(12, sixteenth);  // round the corner into the next lap
    ExpectNear(transform->GetLocalPosition(), {-48.0f, 48.0f, 0.0f});
}

TEST_F(TransformTweenTest, TheTweenDiesWithItsObjectAndIsKilledByItsTransform)
{
    Tween move = engine::TweenLocalPositionX(transform, 100.0f, 1.0f);
    Tween grow = engine::TweenScale(transform, 2.0f, 1.0f);
    // Both tweens are found through the transform they move, though neither was given a target
    // explicitly.
    EXPECT_EQ(engine::KillTweens(transform), 2);
    EXPECT_FALSE(move.IsActive());

    // A new tween is needed because the kill above ended the first one.
    grow = engine::TweenScale(transform, 2.0f, 1.0f);
    engine::Destroy(transform->GetSceneObject());
    // The frames give the engine the chance to notice that the object is gone and to end the
    // tween.
    RunFrames(2, Quarter);
    EXPECT_FALSE(grow.IsActive());
}

TEST_F(TransformTweenTest, AMissingTransformMakesNoTween)
{
    // The returned handle is empty but can still be queried.
    EXPECT_FALSE(engine::TweenPosition(nullptr, Vector3::One(), 1.0f).IsActive());
    EXPECT_FALSE(engine::TweenScaleY(nullptr, 1.0f, 1.0f).IsActive());
    EXPECT_TRUE(log.HasError("TweenScaleY was given no transform"));
}

}  // namespace
