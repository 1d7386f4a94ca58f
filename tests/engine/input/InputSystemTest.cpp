/*
 * Checks how fed-in input becomes what game code reads through Input, frame by frame. Tests send
 * keys, buttons, axes, mouse motion and touches through the scripted source or straight to
 * InputSystem, run frames, and read the result. Key and button changes take effect at a frame's
 * start, so RunFrames must follow a press before it shows. Probes record down, held and up during
 * each frame, which turns a whole press into a short list such as DH, H, U. Axis smoothing is
 * traced in steps of 0.1 s.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Vector2;
using namespace input_test;

// What one frame showed of a control: 'D' down, 'H' held, 'U' up, combined ("DH"); "-" for nothing.
std::string Shown(bool down, bool held, bool up)
{
    std::string text;
    if (down) text += 'D';
    if (held) text += 'H';
    if (up) text += 'U';
    return text.empty() ? "-" : text;
}

class InputSystemTest : public testing_support::EngineFixture
{
protected:
    // Replaces the loaded map with two known rows, so these tests do not depend on the shipped
    // bindings.
    InputSystemTest()
    {
        input.SetMappings({KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow),
                           ButtonRow("Fire1", KeyCode::LeftControl, KeyCode::Mouse0)});
    }

    // Records each frame's view of `key` as game code reads it in Update.
    void RecordKey(KeyCode key)
    {
        // Adds one entry per frame, so the index in frames is the number of frames since the probe
        // was made.
        MakeProbe(
            [this, key] { frames.push_back(Shown(Input::GetKeyDown(key), Input::GetKey(key), Input::GetKeyUp(key))); });
    }
    void RecordButton(std::string name)
    {
        // The name is captured by value, because the parameter is gone by the time the probe runs.
        MakeProbe([this, name] {
            frames.push_back(Shown(Input::GetButtonDown(name), Input::GetButton(name), Input::GetButtonUp(name)));
        });
    }

    InputSystem& input = InputSystem::Get();
    // Must stay below input, since members are initialised in the order they are declared.
    engine::ScriptedInput& scripted = input.GetScripted();
    std::vector<std::string> frames;
};

TEST_F(InputSystemTest, KeyDownAndUpLastExactlyOneFrame)
{
    RecordKey(KeyCode::R);
    scripted.PressKey(KeyCode::R);
    RunFrames(2);
    scripted.ReleaseKey(KeyCode::R);
    RunFrames(2);
    // Down and held come together in the first frame. In the frame of the release the key is up
    // and no longer held.
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "U", "-"}));
}

TEST_F(InputSystemTest, ATapBetweenTwoFramesIsDownInOneAndUpInTheNext)
{
    RecordKey(KeyCode::V);
    // Press and release both arrive before a frame runs. The press is shown first and the release
    // waits one frame, so a quick tap is not lost.
    scripted.TapKey(KeyCode::V);
    RunFrames(3);
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "U", "-"}));
}

TEST_F(InputSystemTest, APressMadeDuringAFrameShowsFromTheNextFrameForEveryReader)
{
    bool pressed = false;
    MakeProbe([&] {
        // The flag limits this to the first frame; the key then stays held.
        if (!pressed) scripted.PressKey(KeyCode::Q);
        pressed = true;
    });
    RecordKey(KeyCode::Q);
    RunFrames(3);
    // Key state is fixed for the length of a frame, so scripts agree on it whatever order they
    // update in.
    EXPECT_EQ(frames, (std::vector<std::string>{"-", "DH", "H"}));
}

TEST_F(InputSystemTest, AKeyHeldByTwoSourcesIsReleasedWhenBothLetGo)
{
    RecordKey(KeyCode::Z);
    scripted.PressKey(KeyCode::Z);
    // The scripted source and InputSystem hold the key separately, so each must release its own
    // press.
    input.PressKey(KeyCode::Z);  // an on-screen button bound to Z
    RunFrames(1);
    scripted.ReleaseKey(KeyCode::Z);
    // One holder is left, so this frame reads H and not U.
    RunFrames(1);
    input.ReleaseKey(KeyCode::Z);
    RunFrames(1);
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "U"}));
}

TEST_F(InputSystemTest, ANamedButtonIsHeldWhileAnyOfItsKeysIsAndGoesDownOnce)
{
    RecordButton("Fire1");
    scripted.PressKey(KeyCode::LeftControl);
    RunFrames(1);
    scripted.PressKey(KeyCode::Mouse0);
    RunFrames(1);
    scripted.ReleaseKey(KeyCode::LeftControl);
    RunFrames(1);
    scripted.ReleaseKey(KeyCode::Mouse0);
    RunFrames(2);
    // The second key adds no new D, and letting go of the first gives no U: the button follows
    // whether at least one key is held.
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "H", "U", "-"}));
}

TEST_F(InputSystemTest, AButtonPressedByNameReadsLikeItsKey)
{
    RecordButton("Fire1");
    // Needs no key at all; the button reports the same down, held and up run.
    scripted.PressButton("Fire1");
    RunFrames(2);
    scripted.ReleaseButton("Fire1");
    RunFrames(1);
    EXPECT_EQ(frames, (std::vector<std::string>{"DH", "H", "U"}));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
}

TEST_F(InputSystemTest, AnUnknownNameReadsAsNothingWithOneErrorLine)
{
    EXPECT_EQ(Input::GetAxis("Strafe"), 0.0f);
    EXPECT_FALSE(Input::GetButton("Strafe"));
    EXPECT_FALSE(Input::GetButtonDown("Strafe"));
    // Three reads of the same bad name share one line, so a script that asks each frame does not
    // flood the log.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "'Strafe'"), 1);
}

TEST_F(InputSystemTest, AnyKeyCoversKeysAndMouseButtons)
{
    EXPECT_FALSE(Input::AnyKey());
    scripted.PressKey(KeyCode::Mouse1);
    RunFrames(1);
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_TRUE(Input::AnyKeyDown());
    // Mouse button 1 and KeyCode::Mouse1 are the same control.
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    RunFrames(1);
    EXPECT_TRUE(Input::AnyKey());
    EXPECT_FALSE(Input::AnyKeyDown());
}

// Keys of "Horizontal" held in each frame of 0.1 s, and the smoothed value after it.
struct AxisStep
{
    bool left;
    bool right;
    float expected;
};
struct AxisCase
{
    const char* name;
    // With snap, reversing direction first drops the value to 0: from 0.6 the next step gives
    // -0.3. Without it the value walks back, 0.6 to 0.3.
    bool snap;
    bool invert;
    // Hides small values from the reader without stopping the smoothing: with 0.5, a first step of
    // 0.3 reads 0, yet the second reads 0.6.
    float dead;
    std::vector<AxisStep> steps;
};

class KeyAxisSmoothingTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<AxisCase>
{};

TEST_P(KeyAxisSmoothingTest, FollowsSensitivityGravityAndSnap)
{
    const AxisCase& c = GetParam();
    // 3.0f is the sensitivity and 2.0f the gravity, both per second.
    engine::AxisMapping row = KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow, 3.0f, 2.0f, c.snap);
    row.invert = c.invert;
    row.dead = c.dead;
    InputSystem& input = InputSystem::Get();
    input.SetMappings({row});
    engine::ScriptedInput& scripted = input.GetScripted();
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
        const AxisStep& step = c.steps[i];
        // Both keys are set again in each step, so a release may be sent for a key that is not
        // held and must change nothing.
        step.left ? scripted.PressKey(KeyCode::LeftArrow) : scripted.ReleaseKey(KeyCode::LeftArrow);
        step.right ? scripted.PressKey(KeyCode::RightArrow) : scripted.ReleaseKey(KeyCode::RightArrow);
        RunFrames(1, 0.1f);
        EXPECT_NEAR(Input::GetAxis("Horizontal"), step.expected, 1e-5f) << c.name << ", frame " << i;
        // Both keys together cancel to 0, which is why the smoothed value then falls by gravity as
        // if none were held.
        const float raw = (step.right ? 1.0f : 0.0f) - (step.left ? 1.0f : 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), c.invert ? -raw : raw) << c.name << ", frame " << i;
    }
}

// Sensitivity 3 per second rises 0.3 a frame; gravity 2 falls 0.2 a frame.
INSTANTIATE_TEST_SUITE_P(
    Input, KeyAxisSmoothingTest,
    ::testing::Values(
        AxisCase{
            "rises to 1 and stays",
            true,
            false,
            0.0f,
            {{false, true, 0.3f}, {false, true, 0.6f}, {false, true, 0.9f}, {false, true, 1.0f}, {false, true, 1.0f}}},
        AxisCase{"falls back by gravity",
                 true,
                 false,
                 0.0f,
                 {{false, true, 0.3f},
                  {false, true, 0.6f},
                  {false, false, 0.4f},
                  {false, false, 0.2f},
                  {false, false, 0.0f},
                  {false, false, 0.0f}}},
        AxisCase{"snaps to 0 on reversal",
                 true,
                 false,
                 0.0f,
                 {{false, true, 0.3f}, {false, true, 0.6f}, {true, false, -0.3f}, {true, false, -0.6f}}},
        AxisCase{
            "without snap turns through the old value",
            false,
            false,
            0.0f,
            {{false, true, 0.3f}, {false, true, 0.6f}, {true, false, 0.3f}, {true, false, 0.0f}, {true, false, -0.3f}}},
        AxisCase{"both keys held fall like none",
                 true,
                 false,
                 0.0f,
                 {{false, true, 0.3f}, {false, true, 0.6f}, {true, true, 0.4f}}},
        AxisCase{"inverted runs the other way", true, true, 0.0f, {{false, true, -0.3f}, {false, true, -0.6f}}},
        AxisCase{"reads 0 inside the dead zone",
                 true,
                 false,
                 0.5f,
                 {{false, true, 0.0f}, {false, true, 0.6f}, {false, false, 0.0f}}}),
    [](const ::testing::TestParamInfo<AxisCase>& info) {
        // Test names may hold only letters, digits and underscores, so "rises to 1 and stays"
        // becomes "rises_to_1_and_stays".
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(InputSystemTest, TheStrongestSourceOfANamedAxisWins)
{
    engine::AxisMapping pad;
    pad.name = "Horizontal";
    pad.source = engine::AxisSource::GamepadAxis;
    pad.gamepadAxis = engine::GamepadAxis::LeftX;
    pad.dead = 0.19f;
    // Two rows share one name, so a read has to choose between them.
    input.SetMappings({KeyAxis("Horizontal", KeyCode::LeftArrow, KeyCode::RightArrow), pad});

    input.SetGamepadAxis(engine::GamepadAxis::LeftX, 0.1f);  // inside the dead zone
    RunFrames(1, 0.1f);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);

    // Outside the dead zone the value passes through as it is, without being rescaled.
    input.SetGamepadAxis(engine::GamepadAxis::LeftX, -0.5f);
    scripted.PressKey(KeyCode::RightArrow);
    RunFrames(1, 0.1f);
    // Strength is compared by size without sign: 0.5 beats 0.3, so the negative value wins.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -0.5f);  // the key has only risen to 0.3
    // Raw values skip the smoothing, so the key already counts as 1 and beats the stick's 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);

    scripted.SetAxis("Horizontal", 0.8f);  // a stick
    RunFrames(1, 0.1f);
    // The key has risen to 0.6 by now, still below 0.8.
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.8f);
}

TEST_F(InputSystemTest, AxisLevelsHoldUntilChangedAndDeltasLastOneFrame)
{
    // Only the addresses matter: they tell the two owners of a level apart, though both hold 0.
    const int stickA = 0, stickB = 0;
    input.SetAxisLevel("Vertical", &stickA, 0.4f);
    input.SetAxisLevel("Vertical", &stickB, -0.7f);
    input.AddAxisDelta("Mouse X", 1.5f);
    input.AddAxisDelta("Mouse X", 0.5f);
    RunFrames(1);
    // Of two levels on one axis the larger in size wins, here 0.7 over 0.4.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), -0.7f);
    // Deltas within a frame add up, 1.5 + 0.5, where levels compete.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);

    input.ClearAxisLevel("Vertical", &stickB);
    RunFrames(1);
    // The first owner's level was kept all along and shows again once the stronger one is
    // withdrawn.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 0.4f);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputSystemTest, MouseMotionTurnsTheMouseAxesOnlyWhileTheCursorIsLocked)
{
    engine::AxisMapping mouseX;
    mouseX.name = "Mouse X";
    mouseX.source = engine::AxisSource::MouseMovement;
    mouseX.mouseAxis = engine::MouseAxis::X;
    mouseX.sensitivity = 0.1f;
    mouseX.dead = 0.0f;
    engine::AxisMapping mouseY = mouseX;
    mouseY.name = "Mouse Y";
    mouseY.mouseAxis = engine::MouseAxis::Y;
    input.SetMappings({mouseX, mouseY});

    // Sent while the cursor is free, this motion does not reach the axis and is not saved up for
    // later.
    scripted.AddMouseMotion({10.0f, -5.0f});
    RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);

    input.SetCursorLockState(engine::CursorLockMode::Locked);
    scripted.AddMouseMotion({10.0f, -5.0f});
    RunFrames(1);
    // 10 units x 0.1 sensitivity = 1.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -0.5f);
    // No new motion arrives, so the axis drops straight to 0 with no smoothing.
    RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputSystemTest, TheLockedCursorSitsInTheScreenCentre)
{
    input.SetScreenGeometry({800, 600}, {1600, 1200});
    scripted.MoveMouse({10, 20});
    // The position can be read at once, without running a frame.
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(10, 20, 0));
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    // Half of 1600 by 1200, so the locked position is given in units of the second size.
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(800, 600, 0));
}

TEST_F(InputSystemTest, TouchesGoThroughBeganMovedStationaryAndEnded)
{
    std::vector<engine::TouchPhase> phases;
    scripted.TouchDown(7, {100, 100});
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    // The caller's id of 7 is not passed on: game code sees small ids counted from 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);

    scripted.TouchMove(7, {130, 90});
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
    // Movement since the last frame: 130 - 100 = 30 and 90 - 100 = -10.
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(30, -10));

    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);

    scripted.TouchUp(7);
    RunFrames(1);
    // A finished touch stays listed for one more frame, so that game code can see its Ended phase.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    RunFrames(1);
    EXPECT_EQ(Input::TouchCount(), 0);
    // Once the list is empty, index 0 throws instead of returning a blank touch.
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST_F(InputSystemTest, ATapShorterThanAFrameStillBeginsAndEnds)
{
    scripted.TouchDown(1, {50, 50});
    // The lift comes before any frame has run. As with keys, the start is reported first and the
    // end is held over to the next frame.
    scripted.TouchUp(1);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
}

TEST_F(InputSystemTest, AFingerTakesTheLowestFreeId)
{
    scripted.TouchDown(100, {0, 0});
    scripted.TouchDown(200, {0, 0});
    RunFrames(1);
    scripted.TouchUp(100);
    // Two frames are needed: the first shows the touch as Ended, the second removes it and frees
    // id 0.
    RunFrames(2);
    scripted.TouchDown(300, {0, 0});
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 2);
    // The index is a place in the list, not the finger id. The older touch now comes first with id
    // 1, and the new one follows with the freed id 0.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
}

TEST_F(InputSystemTest, ScriptedStepsRunAtTheStartOfTheirFrame)
{
    RecordKey(KeyCode::R);
    // Pressed at 0.5 s, the start of frame 4, and released 0.25 s later, at the start of frame 6.
    scripted.HoldKey(KeyCode::R, 0.5f, 0.25f);  // frames of 0.125 s start at 0.125, 0.25, ...
    scripted.AtFrame(2, [](engine::ScriptedInput& s) { s.TapKey(KeyCode::R); });
    RunFrames(7, 0.125f);
    // The tap fills frames 2 and 3, and the hold fills 4 to 6. Steps of 0.125 add up exactly in
    // binary, so no rounding shifts an event by a frame.
    EXPECT_EQ(frames, (std::vector<std::string>{"-", "DH", "U", "DH", "H", "U", "-"}));
    EXPECT_FALSE(scripted.HasPendingSteps());
}

TEST_F(InputSystemTest, ClearingTheScriptedSourceLetsGoOfEverythingItHeld)
{
    scripted.PressKey(KeyCode::W);
    scripted.PressButton("Fire1");
    scripted.SetAxis("Horizontal", 1.0f);
    scripted.TouchDown(0, {5, 5});
    // Lies far beyond the time this test runs, so it is still waiting when Clear is called.
    scripted.At(10.0f, [](engine::ScriptedInput& s) { s.PressKey(KeyCode::E); });
    RunFrames(1);
    scripted.Clear();
    // Clear only lets go; it takes one more frame for the key and button to read as up.
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    // The touch ends in the normal way, so code that waits for Ended is not left hanging.
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_FALSE(scripted.HasPendingSteps());
}

}  // namespace
