/*
 * Feeds hand-built SDL events into the input system and checks what game code then reads through
 * Input. The builders fill a zeroed SDL_Event with the fields a test cares about, Send passes it
 * to InputSystem::HandleSdlEvent, and RunFrames lets the frame take it in before the assertions.
 * Several events sent before one RunFrames therefore count as a single frame's input. The key
 * table tests need no engine: they call the translation functions directly.
 */
#include "engine/input/SdlInputSource.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace {

using engine::Input;
using engine::InputSystem;
using engine::KeyCode;
using engine::Vector2;
using namespace input_test;

// The scancode stays zero, so a key built here can be recognised by its keycode alone. SDL sets
// `repeat` on the extra key-down events it sends while a key is held.
SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

// `which` names the mouse. SDL_TOUCH_MOUSEID in its place marks motion that SDL made up from a
// finger.
SDL_Event MouseMotion(int x, int y, int dx, int dy, Uint32 which = 0)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    event.motion.xrel = dx;
    event.motion.yrel = dy;
    return event;
}

SDL_Event MouseButton(Uint8 button, bool down, Uint32 which = 0, int x = 0, int y = 0)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, not as pixels.
// SDL_MOUSE_TOUCHID as the device marks a touch made up from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID device = 1)
{
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = device;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event PadButton(SDL_JoystickID pad, Uint8 button, bool down)
{
    SDL_Event event{};
    event.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    event.cbutton.which = pad;
    event.cbutton.button = button;
    return event;
}

SDL_Event PadAxis(SDL_JoystickID pad, Uint8 axis, Sint16 value)
{
    SDL_Event event{};
    event.type = SDL_CONTROLLERAXISMOTION;
    event.caxis.which = pad;
    event.caxis.axis = axis;
    event.caxis.value = value;
    return event;
}

SDL_Event WindowEvent(Uint8 what, int data1 = 0, int data2 = 0)
{
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

struct KeyCase
{
    SDL_Keycode sdl;
    KeyCode key;
};

class SdlKeyTableTest : public ::testing::TestWithParam<KeyCase>
{};

TEST_P(SdlKeyTableTest, MapsTheSdlKeyToOurs) { EXPECT_EQ(engine::KeyFromSdl(GetParam().sdl), GetParam().key); }

// SDL numbers the keypad from 1 to 9 with 0 after 9, so a mapping that counts up from SDLK_KP_0
// would fail on the keypad rows.
INSTANTIATE_TEST_SUITE_P(Input, SdlKeyTableTest,
                         ::testing::Values(KeyCase{SDLK_a, KeyCode::A}, KeyCase{SDLK_z, KeyCode::Z},
                                           KeyCase{SDLK_0, KeyCode::Alpha0}, KeyCase{SDLK_9, KeyCode::Alpha9},
                                           KeyCase{SDLK_KP_1, KeyCode::Keypad1}, KeyCase{SDLK_KP_6, KeyCode::Keypad6},
                                           KeyCase{SDLK_KP_0, KeyCode::Keypad0}, KeyCase{SDLK_F12, KeyCode::F12},
                                           KeyCase{SDLK_TAB, KeyCode::Tab}, KeyCase{SDLK_SPACE, KeyCode::Space},
                                           KeyCase{SDLK_PAUSE, KeyCode::Pause},
                                           KeyCase{SDLK_LCTRL, KeyCode::LeftControl},
                                           KeyCase{SDLK_RSHIFT, KeyCode::RightShift},
                                           KeyCase{SDLK_UP, KeyCode::UpArrow}));

TEST(SdlInputTableTest, KeysWithoutANameAreIgnored)
{
    // The result tests false for a key with no counterpart, so such a key can be told apart from a
    // mapped one.
    EXPECT_FALSE(engine::KeyFromSdl(SDLK_F13));
    EXPECT_FALSE(engine::KeyFromSdl(SDLK_VOLUMEUP));
    // SDL numbers the middle button 2 and the right button 3, while here the right one is Mouse1
    // and the middle one Mouse2. Subtracting one from SDL's number would swap them.
    EXPECT_EQ(engine::KeyFromSdlMouseButton(SDL_BUTTON_RIGHT), KeyCode::Mouse1);
    EXPECT_EQ(engine::KeyFromSdlMouseButton(SDL_BUTTON_MIDDLE), KeyCode::Mouse2);
    EXPECT_EQ(engine::KeyFromSdlPadButton(SDL_CONTROLLER_BUTTON_Y), KeyCode::JoystickButton3);
    // SDL's own number for the right shoulder is 10, so pad buttons need a table too; Y happens to
    // be 3 on both sides.
    EXPECT_EQ(engine::KeyFromSdlPadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), KeyCode::JoystickButton5);
}

class SdlInputSourceTest : public testing_support::EngineFixture
{
protected:
    // The window is 800x600 units but 1600x1200 pixels, two pixels a unit, so a test that forgets
    // the scaling gets half the expected position.
    SdlInputSourceTest() { input.SetScreenGeometry({800, 600}, {1600, 1200}); }

    void Send(const SDL_Event& event) { input.HandleSdlEvent(event); }

    InputSystem& input = InputSystem::Get();
};

TEST_F(SdlInputSourceTest, KeyRepeatsNeitherPressAgainNorKeepTheKeyHeld)
{
    Send(KeyEvent(SDLK_r, true));
    Send(KeyEvent(SDLK_r, true, true));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    // A repeat and the release land in the same frame. The release has to win: the key reads as up
    // and no longer held, even though a key-down event came in that frame.
    Send(KeyEvent(SDLK_r, true, true));
    Send(KeyEvent(SDLK_r, false));
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
}

TEST_F(SdlInputSourceTest, MousePositionsAreScaledToPixelsAndGrowUpward)
{
    Send(MouseMotion(200, 150, 3, 4));
    Send(MouseButton(SDL_BUTTON_LEFT, true, 0, 200, 150));
    RunFrames(1);
    // x is 200 * 2 = 400. y is flipped to count from the bottom: 1200 - 150 * 2 = 900.
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(400, 900, 0));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // No mappings are set in this test, so this relies on the mappings already in place tying the
    // left mouse button to Fire1.
    EXPECT_TRUE(Input::GetButton("Fire1"));
}

TEST_F(SdlInputSourceTest, MouseEventsMadeFromTouchesAreDropped)
{
    // SDL can report one finger as both a touch and a mouse, and one mouse as both a mouse and a
    // touch. Taking both would count a single press twice, so the made-up half is dropped in
    // either direction and does not even make a mouse look present.
    Send(MouseMotion(200, 150, 3, 4, SDL_TOUCH_MOUSEID));
    Send(MouseButton(SDL_BUTTON_LEFT, true, SDL_TOUCH_MOUSEID));
    Send(Finger(SDL_FINGERDOWN, 9, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));
    RunFrames(1);
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(input.IsMousePresent());
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(SdlInputSourceTest, TheWheelScrollsAndAFlippedWheelIsTurnedBack)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.preciseY = 1.0f;
    Send(wheel);
    // A flipped wheel reports the opposite sign, so -3 counts as +3. Both events fall in one frame
    // and add up: 1 + 3 = 4.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    wheel.wheel.preciseY = -3.0f;
    Send(wheel);
    RunFrames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 4));
    // The scroll is a per-frame amount, so a frame without wheel events must read zero again.
    RunFrames(1);
    EXPECT_EQ(Input::MouseScrollDelta(), Vector2(0, 0));
}

TEST_F(SdlInputSourceTest, FingersArePlacedInPixelsFromTheBottomLeft)
{
    Send(Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f));
    RunFrames(1);
    ASSERT_EQ(Input::TouchCount(), 1);
    // 0.25 * 1600 = 400 across, and (1 - 0.25) * 1200 = 900 up from the bottom.
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(400, 900));
    Send(Finger(SDL_FINGERMOTION, 42, 0.5f, 0.5f));
    // The finger lifts somewhere other than its last motion. The ended touch must report the place
    // of the lift, 0.75 * 1600 = 1200 and 0.5 * 1200 = 600, and must still be listed in that
    // frame.
    Send(Finger(SDL_FINGERUP, 42, 0.75f, 0.5f));
    RunFrames(1);
    EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, Vector2(1200, 600));
}

TEST_F(SdlInputSourceTest, LosingFocusOrGoingToTheBackgroundLetsGoOfEverything)
{
    // Both ways of leaving the game run in the same engine, so the second pass also shows that the
    // first left nothing stuck: its presses have to register afresh.
    for (const bool byPause : {false, true}) {
        Send(KeyEvent(SDLK_w, true));
        Send(MouseButton(SDL_BUTTON_RIGHT, true));
        Send(PadButton(1, SDL_CONTROLLER_BUTTON_A, true));
        Send(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
        RunFrames(1);
        ASSERT_TRUE(Input::GetKey(KeyCode::W));
        if (byPause)
            GetEngine().SendApplicationPause(true);
        else
            Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
        RunFrames(1);
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::W)) << byPause;
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::Mouse1)) << byPause;
        EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0)) << byPause;
        ASSERT_EQ(Input::TouchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Canceled) << byPause;
        // Lets the frame of releases and the cancelled touch pass before the next round presses
        // the same keys and finger again.
        RunFrames(1);
    }
}

TEST_F(SdlInputSourceTest, PadButtonsAndSticksReachTheMapAndAnUnpluggedPadLetsGo)
{
    engine::AxisMapping vertical;
    vertical.name = "Vertical";
    vertical.source = engine::AxisSource::GamepadAxis;
    vertical.gamepadAxis = engine::GamepadAxis::LeftY;
    vertical.dead = 0.19f;
    input.SetMappings({vertical, ButtonRow("Fire1", KeyCode::JoystickButton5)});

    // SDL's stick Y grows downward, so pushing up is negative here and comes out as a positive
    // Vertical.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, -32767));  // pushed up
    Send(PadAxis(2, SDL_CONTROLLER_AXIS_LEFTY, 16384));   // a second pad, pushed half down
    Send(PadButton(2, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    RunFrames(1);
    // Pad 1 gives 1.0 and pad 2 about -0.5. The expected 1.0 shows that the pads are not added
    // together, which would give 0.5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 1;
    Send(removed);
    RunFrames(1);
    // With pad 1 gone, pad 2 is what remains: -16384 / 32767 is about -0.50002, hence the
    // tolerance. The dead zone of 0.19 does not rescale what lies beyond it, or this would read
    // about -0.38.
    EXPECT_NEAR(Input::GetAxis("Vertical"), -0.5f, 1e-4f);

    removed.cdevice.which = 2;
    Send(removed);
    RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(SdlInputSourceTest, AResizedWindowMovesTheLockedCursorsCentre)
{
    // No frame runs in this test: the new size, the lock and the centre at half of 1000x500 all
    // have to be readable at once.
    Send(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1000, 500));
    EXPECT_EQ(input.GetScreenSize(), Vector2(1000, 500));
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    EXPECT_EQ(Input::MousePosition(), engine::Vector3(500, 250, 0));
}

}  // namespace
