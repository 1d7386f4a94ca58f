/*
 * Checks coroutines that behaviours start and the engine's scheduler resumes frame by frame, plus
 * the timed Invoke calls. Runner's routines append to a list of steps before and after each wait,
 * and the tests run a set number of frames and compare that list. The rest covers how routines
 * end: by being stopped, by deactivation or destruction of their object, or by an exception. The
 * scheduler's active count tells whether anything was left behind.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using engine::Routine;
using engine::SceneObject;
using testing::ElementsAre;

namespace {
// Owns the routines under test. They write to its members, so the object has to exist while they
// run.
class Runner : public engine::Behaviour
{
public:
    std::vector<std::string> steps;
    int frameAtStep = -1;

    Routine Seconds(float s)
    {
        steps.push_back("begin");
        co_await engine::WaitForSeconds(s);
        steps.push_back("after");
        frameAtStep = engine::Time::FrameCount();
    }
    Routine Realtime(float s)
    {
        co_await engine::WaitForSecondsRealtime(s);
        steps.push_back("after");
    }
    Routine Frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            co_await engine::NextFrame();
            steps.push_back("frame" + std::to_string(engine::Time::FrameCount()));
        }
    }
    Routine Child()
    {
        steps.push_back("child-begin");
        co_await engine::NextFrame();
        steps.push_back("child-end");
    }
    Routine Parent()
    {
        steps.push_back("parent-begin");
        co_await Child();
        steps.push_back("parent-end");
    }
    // Ends without ever suspending, so a parent awaiting it has no later frame to be resumed from.
    Routine ImmediateChild() { co_return; }
    Routine ParentOfImmediate()
    {
        co_await ImmediateChild();
        steps.push_back("went-on");
    }
    // The flag is read through the pointer on every poll, so it must outlive the wait.
    Routine Until(const bool* flag)
    {
        co_await engine::WaitUntil([flag] { return *flag; });
        steps.push_back("until");
    }
    Routine EndOfFrame()
    {
        co_await engine::WaitForEndOfFrame();
        steps.push_back("eof" + std::to_string(engine::Time::FrameCount()));
    }
    // The wait comes first so that the exception is thrown while the scheduler resumes the
    // routine, not inside StartRoutine.
    Routine Throws()
    {
        co_await engine::NextFrame();
        throw std::runtime_error("routine failed");
    }
    // Switches its object off while its own code is running. It can't be cut short there, so the
    // code up to the co_await still runs.
    Routine DeactivatesItself()
    {
        steps.push_back("before");
        GetSceneObject()->SetActive(false);
        co_await engine::NextFrame();
        steps.push_back("never");
    }
};

class Routines : public testing_support::EngineFixture
{
protected:
    // The base fixture is constructed before this initializer runs, so the engine is there to
    // create the object in.
    Runner* runner = SceneObject::Create("Runner")->AddComponent<Runner>();
};
}  // namespace

TEST_F(Routines, RunAtOnceUpToTheFirstWait)
{
    // No frame has run, yet the first step is recorded: StartRoutine itself runs the body up to
    // its first co_await.
    runner->StartRoutine(runner->Seconds(0.5f));
    EXPECT_THAT(runner->steps, ElementsAre("begin"));
}

TEST_F(Routines, WaitForSecondsResumesInTheFirstFrameAtOrPastTheDelay)
{
    runner->StartRoutine(runner->Seconds(0.5f));
    // Four frames reach 0.4 s, short of the 0.5 s delay. The fifth reaches it.
    RunFrames(4, 0.1f);
    EXPECT_EQ(runner->steps.size(), 1u);
    RunFrames(1, 0.1f);
    EXPECT_THAT(runner->steps, ElementsAre("begin", "after"));
    EXPECT_EQ(runner->frameAtStep, 5);
}

TEST_F(Routines, ScaledWaitStallsAtTimeScaleZeroRealtimeWaitDoesNot)
{
    runner->StartRoutine(runner->Seconds(0.2f));
    runner->StartRoutine(runner->Realtime(0.2f));
    // Scaled time now stands still, so a second of frames ends the realtime wait and leaves the
    // other at zero progress.
    engine::Time::SetTimeScale(0.0f);
    RunFor(1.0f, 0.05f);
    EXPECT_THAT(runner->steps, ElementsAre("begin", "after"));  // only the realtime one
    engine::Time::SetTimeScale(1.0f);
    RunFor(0.25f, 0.05f);
    EXPECT_THAT(runner->steps, ElementsAre("begin", "after", "after"));
}

TEST_F(Routines, NextFrameResumesOncePerFrame)
{
    // One frame passes first, so the routine starts in between and first resumes in frame 2.
    RunFrames(1);
    runner->StartRoutine(runner->Frames(3));
    RunFrames(3);
    EXPECT_THAT(runner->steps, ElementsAre("frame2", "frame3", "frame4"));
}

TEST_F(Routines, AwaitedChildRunsAndParentResumesWhenItEnds)
{
    runner->StartRoutine(runner->Parent());
    // Awaiting a child starts it at once, within the same StartRoutine call.
    EXPECT_THAT(runner->steps, ElementsAre("parent-begin", "child-begin"));
    // A single frame finishes the child and also resumes the parent; the parent doesn't lose a
    // frame.
    RunFrames(1);
    EXPECT_THAT(runner->steps, ElementsAre("parent-begin", "child-begin", "child-end", "parent-end"));
    runner->steps.clear();
    // With a child that ends at once, the parent goes on without any frame being run.
    runner->StartRoutine(runner->ParentOfImmediate());
    EXPECT_THAT(runner->steps, ElementsAre("went-on"));
}

TEST_F(Routines, WaitUntilPollsEachFrame)
{
    bool flag = false;
    runner->StartRoutine(runner->Until(&flag));
    RunFrames(3);
    EXPECT_TRUE(runner->steps.empty());
    flag = true;
    RunFrames(1);
    EXPECT_THAT(runner->steps, ElementsAre("until"));
}

TEST_F(Routines, EndOfFrameResumesInTheSameFrame)
{
    RunFrames(1);
    runner->StartRoutine(runner->EndOfFrame());  // started between frames: resumes at the end of the next one
    RunFrames(1);
    EXPECT_THAT(runner->steps, ElementsAre("eof2"));
}

TEST_F(Routines, StopOnDeactivationButNotOnDisable)
{
    runner->StartRoutine(runner->Frames(10));
    RunFrames(1);
    runner->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(runner->steps.size(), 2u);  // disabled: still running
    runner->GetSceneObject()->SetActive(false);
    RunFrames(2);
    // Deactivation ended the routine for good: switching the object back on doesn't resume it, so
    // the count stays at 2.
    runner->GetSceneObject()->SetActive(true);
    RunFrames(2);
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(Routines, DeactivatingItsOwnObjectEndsTheRoutineAtItsNextWait)
{
    runner->StartRoutine(runner->DeactivatesItself());
    // The object is active again before a frame runs, so a check made at resume time would see
    // nothing wrong. The routine must already have been ended at its wait.
    runner->GetSceneObject()->SetActive(true);
    RunFrames(3);
    EXPECT_THAT(runner->steps, ElementsAre("before"));
    EXPECT_EQ(GetEngine().GetRoutines().ActiveCount(), 0u);
}

TEST_F(Routines, StartOnInactiveObjectIsRefused)
{
    runner->GetSceneObject()->SetActive(false);
    // An invalid handle and a logged error tell the caller that nothing was started.
    EXPECT_FALSE(runner->StartRoutine(runner->Frames(1)).IsValid());
    EXPECT_TRUE(log.HasError("is inactive"));
}

TEST_F(Routines, StopRoutineAndStopAll)
{
    const engine::RoutineHandle first = runner->StartRoutine(runner->Frames(5));
    runner->StartRoutine(runner->Seconds(0.01f));
    // Stopped before its first resume, this routine logs nothing, while the other one finishes its
    // 0.01 s wait undisturbed.
    runner->StopRoutine(first);
    RunFrames(2);
    EXPECT_THAT(runner->steps, ElementsAre("begin", "after"));
    runner->StartRoutine(runner->Frames(5));
    runner->StopAllRoutines();
    RunFrames(2);
    EXPECT_EQ(runner->steps.size(), 2u);
}

TEST_F(Routines, DestroyedOwnerEndsItsRoutines)
{
    // Parent and child are both waiting when the owner goes, and neither may stay in the
    // scheduler.
    runner->StartRoutine(runner->Parent());
    engine::Destroy(runner->GetSceneObject());
    RunFrames(3);
    EXPECT_EQ(GetEngine().GetRoutines().ActiveCount(), 0u);
}

TEST_F(Routines, ExceptionIsLoggedWithTheObject)
{
    runner->StartRoutine(runner->Throws());
    RunFrames(2);
    EXPECT_TRUE(log.HasError("'Runner': routine failed"));
    EXPECT_EQ(GetEngine().GetRoutines().ActiveCount(), 0u);
}

TEST_F(Routines, InvokeRepeatingKeepsItsPeriodWhateverTheFrameLength)
{
    // Each call is due one period after the previous due time, not after the frame that served it.
    // Counting from the serving frame, frames of 0.07 s would space the calls 0.14 s apart and
    // give about 21 instead of 30.
    for (const float frame : {0.04f, 0.016f, 0.07f}) {
        int calls = 0;
        runner->InvokeRepeating(0.05f, 0.1f, [&] { ++calls; });
        RunFor(3.0f, frame);
        // The callback refers to this pass's counter, so it must be cancelled before the counter
        // goes out of scope.
        runner->CancelInvoke();
        // Due at 0.05, 0.15, ... 2.95 s: thirty calls in three seconds.
        EXPECT_NEAR(calls, 30, 1) << "frames of " << frame << " s";
    }
}

TEST_F(Routines, InvokeSurvivesDeactivationAndCancelInvokeStopsIt)
{
    int calls = 0;
    runner->Invoke(0.1f, [&] { ++calls; });
    // Unlike a routine, a pending Invoke still fires on an inactive object.
    runner->GetSceneObject()->SetActive(false);
    RunFor(0.2f, 0.05f);
    EXPECT_EQ(calls, 1);

    // With no delay, calls fall due at 0, 0.1, 0.2 and 0.3 s, on top of the one already counted.
    runner->InvokeRepeating(0.0f, 0.1f, [&] { ++calls; });
    RunFor(0.35f, 0.05f);
    EXPECT_TRUE(runner->IsInvoking());
    runner->CancelInvoke();
    const int before = calls;
    RunFor(0.5f, 0.05f);
    EXPECT_EQ(calls, before);
    EXPECT_GE(before, 4);
}

namespace {
// Its routine waits on a condition that owns shared data, so the use count reveals whether a
// destroyed coroutine frame gave its copies back.
class Holder : public engine::Behaviour
{
public:
    Routine WaitOn(std::shared_ptr<int> shared)
    {
        const auto ready = [shared] { return *shared > 0; };  // named: see WaitUntil
        co_await engine::WaitUntil(ready);
    }
};
}  // namespace

TEST_F(Routines, DestroyingAWaitingRoutineReleasesWhatItsConditionHolds)
{
    auto shared = std::make_shared<int>(0);
    auto* holder = SceneObject::Create("Holder")->AddComponent<Holder>();
    holder->StartRoutine(holder->WaitOn(shared));
    RunFrames(2);
    engine::Destroy(holder->GetSceneObject());
    RunFrames(1);
    // Just the test's own pointer is left: the parameter and the lambda's capture went with the
    // coroutine.
    EXPECT_EQ(shared.use_count(), 1);
}
