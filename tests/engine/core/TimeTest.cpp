/*
 * Drives the engine clock with frames of a chosen length and then reads the static Time values.
 * The tests cover scaled and unscaled time, fixed steps, the cap on long frames and capture mode.
 * A new scale or capture rate shows in the frames run after it is set, so the order of calls
 * matters.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using engine::Time;

namespace {
class FixedCounter : public engine::Behaviour
{
public:
    int fixedSteps = 0;
    float fixedDelta = 0.0f;

protected:
    void FixedUpdate() override
    {
        ++fixedSteps;
        // Read inside FixedUpdate, DeltaTime gives the fixed step, not the frame's 0.05 s.
        fixedDelta = Time::DeltaTime();
    }
};

class Clock : public testing_support::EngineFixture
{};
}  // namespace

TEST_F(Clock, ScaledAndUnscaledTimeDiverge)
{
    RunFrames(10, 0.1f);
    Time::SetTimeScale(0.5f);
    RunFrames(10, 0.1f);
    // 10 x 0.1 at full speed plus 10 x 0.05 at half speed gives 1.5.
    EXPECT_NEAR(Time::TimeSinceStart(), 1.5f, 1e-5f);
    EXPECT_NEAR(Time::UnscaledTime(), 2.0f, 1e-5f);
    EXPECT_NEAR(Time::DeltaTime(), 0.05f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 0.1f, 1e-6f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 2.0f, 1e-5f);
    EXPECT_EQ(Time::FrameCount(), 20);
    Time::SetTimeScale(0.0f);
    RunFrames(1, 0.1f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
}

TEST_F(Clock, FixedStepsFollowScaledTime)
{
    auto* counter = engine::SceneObject::Create("Physics")->AddComponent<FixedCounter>();
    RunFrames(10, 0.05f);  // 0.5 s: 25 steps of 0.02 s
    EXPECT_EQ(counter->fixedSteps, 25);
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f);
    Time::SetTimeScale(0.0f);
    RunFrames(10, 0.05f);
    EXPECT_EQ(counter->fixedSteps, 25);
}

TEST_F(Clock, LongFrameIsCappedByTheMaximumDelta)
{
    RunFrames(1, 2.0f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 3.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledDeltaTime(), 2.0f, 1e-6f);
}

TEST_F(Clock, ACaptureFramerateFixesEveryFramesStepWhateverRealTimeDid)
{
    Time::SetCaptureFramerate(60);
    RunFrames(30, 0.5f);  // slow frames, as when each one is written to disk
    // 30 frames of 1/60 s make 0.5 s, though 15 s were fed in.
    EXPECT_NEAR(Time::TimeSinceStart(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::DeltaTime(), 1.0f / 60.0f, 1e-6f);

    // Zero turns capture mode off, so the next step is the frame's own length.
    Time::SetCaptureFramerate(0);
    RunFrames(1, 0.1f);
    EXPECT_NEAR(Time::DeltaTime(), 0.1f, 1e-6f);
}
