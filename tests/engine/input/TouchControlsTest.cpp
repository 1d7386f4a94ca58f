/*
 * Drives on-screen controls with scripted fingers and checks that game code reads them through
 * Input like ordinary axes, buttons and keys. A finger passes through the UI to a stick, button or
 * look area, which feeds the input system, and the value shows in Input one frame later. That is
 * why tests usually run two frames after moving a finger, but one where they look at the control
 * itself. The fixture lays out one control of each kind, and Screen turns canvas points into the
 * pixels the script needs.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchLookArea.h"
#include "engine/input/TouchStick.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::Input;
using engine::KeyCode;
using engine::SceneObject;
using engine::Vector2;
using namespace input_test;

// A touch HUD on an overlay canvas laid out for 1920x1080: a stick bottom left, a fire button bottom right and a
// look area top right. Positions are canvas units from the canvas centre.
class TouchControlsTest : public testing_support::EngineFixture
{
protected:
    // On screen this is (-600 + 960, -300 + 540) = (360, 240), counted from the bottom-left.
    static constexpr Vector2 StickAt{-600, -300};
    static constexpr Vector2 ButtonAt{600, -300};
    static constexpr Vector2 LookAt{400, 200};

    // `canvas` is built by its member initialiser before this body runs, so Place can already put
    // controls on it.
    TouchControlsTest()
    {
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        stick = Place<engine::TouchStick>("Stick", StickAt, {200, 200});
        stick->radius = 100.0f;
        // The thumb is a child of the stick and sits at its centre, so its anchored position reads
        // directly as the offset from that centre.
        engine::RectTransform* knob = MakeRect(stick->GetSceneObject(), "Thumb", StickAt * 0.0f, {50, 50});
        stick->thumb = knob;
        button = Place<engine::TouchButton>("Fire", ButtonAt, {100, 100});
        button->buttonName = "Fire1";
        look = Place<engine::TouchLookArea>("Look", LookAt, {600, 400});
    }

    engine::RectTransform* MakeRect(SceneObject* parent, const std::string& name, Vector2 at, Vector2 size)
    {
        SceneObject* object = SceneObject::Create(name);
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(parent->GetTransform(), false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return rect;
    }

    template <class Control>
    Control* Place(const std::string& name, Vector2 at, Vector2 size)
    {
        SceneObject* object = MakeRect(canvas, name, at, size)->GetSceneObject();
        object->AddComponent<engine::Image>();
        return object->AddComponent<Control>();
    }

    SceneObject* MakeCanvas(Vector2 screen)
    {
        // Set before the scaler's Handle call below, which works from the screen size.
        engine::UISystem::Get().SetScreenSize(screen);
        SceneObject* root = SceneObject::Create("Canvas");
        root->AddComponent<engine::RectTransform>();
        root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::CanvasScaler>()->Handle();
        root->AddComponent<engine::GraphicRaycaster>();
        return root;
    }

    // Screen pixels of a canvas point on the 1920x1080 screen.
    static Vector2 Screen(Vector2 canvasPoint) { return canvasPoint + Vector2(960, 540); }

    // Writes one entry per frame: D for pressed in this frame, H for held, U for released in this
    // frame. "DH" is the first held frame and an empty string means untouched.
    void RecordFire1()
    {
        MakeProbe([this] {
            fire1.push_back(std::string(Input::GetButtonDown("Fire1") ? "D" : "") +
                            (Input::GetButton("Fire1") ? "H" : "") + (Input::GetButtonUp("Fire1") ? "U" : ""));
        });
    }

    engine::InputSystem& input = engine::InputSystem::Get();
    // Taken from `input`, so it has to stay declared after it: members are initialised in the
    // order of declaration.
    engine::ScriptedInput& scripted = input.GetScripted();
    SceneObject* canvas = MakeCanvas({1920, 1080});
    engine::TouchStick* stick = nullptr;
    engine::TouchButton* button = nullptr;
    engine::TouchLookArea* look = nullptr;
    std::vector<std::string> fire1;
};

TEST_F(TouchControlsTest, AButtonBoundToFire1ReadsAsFire1HeldWhileTheFingerStays)
{
    RecordFire1();
    scripted.TouchDown(0, Screen(ButtonAt));
    RunFrames(3);
    scripted.TouchUp(0);
    RunFrames(3);
    // The finger shows in frame 1 and reaches the button there; the game sees the button from frame 2 on.
    EXPECT_EQ(fire1, (std::vector<std::string>{"", "DH", "H", "H", "U", ""}));
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(TouchControlsTest, AButtonBoundToAKeyIsIndistinguishableFromTheKey)
{
    input.SetMappings({ButtonRow("Skill0", KeyCode::Z)});
    // With the button name cleared, the key is the button's one binding left, and Skill0 can read
    // as pressed solely through its mapping to that key.
    button->buttonName.clear();
    button->SetKey(KeyCode::Z);
    scripted.TouchDown(0, Screen(ButtonAt));
    RunFrames(2);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Z));
    EXPECT_TRUE(Input::GetButtonDown("Skill0"));
    EXPECT_TRUE(Input::AnyKeyDown());

    button->SetKey(KeyCode::X);  // rebound while held
    // The finger never lifts, yet the old key must come up and the new one go down in the same
    // frame, or the old key would stay held for good.
    RunFrames(1);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Z));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
}

TEST_F(TouchControlsTest, AButtonStaysHeldUntilItsLastFingerLifts)
{
    scripted.TouchDown(0, Screen(ButtonAt));
    // Still on the button, which reaches 50 units from its centre to each side.
    scripted.TouchDown(1, Screen(ButtonAt + Vector2(20, 20)));
    RunFrames(2);
    scripted.TouchUp(0);
    RunFrames(2);
    EXPECT_TRUE(Input::GetButton("Fire1"));
    scripted.TouchUp(1);
    RunFrames(2);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

TEST_F(TouchControlsTest, HidingControlsWhileTheyAreHeldLetsGo)
{
    scripted.TouchDown(0, Screen(ButtonAt));
    // 100 units to the right is exactly the stick's radius, so the axis reads a full 1.0.
    scripted.TouchDown(1, Screen(StickAt + Vector2(100, 0)));
    RunFrames(2);
    ASSERT_TRUE(Input::GetButton("Fire1"));
    ASSERT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // No finger lifts here, so no release will come from the touches. Hiding the canvas alone has
    // to release the button, zero the axis and put the thumb back in the middle.
    canvas->SetActive(false);
    RunFrames(1);
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(stick->thumb->GetAnchoredPosition(), Vector2(0, 0));

    canvas->SetActive(true);  // the fingers that pressed before are not pressing now
    RunFrames(2);
    EXPECT_FALSE(Input::GetButton("Fire1"));
}

struct StickCase
{
    // Shown in failure messages only, so unlike a GoogleTest parameter name it may contain spaces.
    const char* name;
    Vector2 fingerOffset;  // from the stick's centre, canvas units
    Vector2 expected;
};

class TouchStickTest : public TouchControlsTest, public ::testing::WithParamInterface<StickCase>
{};

TEST_P(TouchStickTest, SetsBothAxesFromTheFingersOffset)
{
    const StickCase& c = GetParam();
    // Pressing at the centre first makes the later move a drag of a stick that is already held.
    scripted.TouchDown(0, Screen(StickAt));
    RunFrames(1);
    scripted.TouchMove(0, Screen(StickAt + c.fingerOffset));
    RunFrames(2);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), c.expected.x, 1e-4f) << c.name;
    EXPECT_NEAR(Input::GetAxis("Vertical"), c.expected.y, 1e-4f) << c.name;
    // The raw and the ordinary axis must agree, so the stick's value is not smoothed over several
    // frames as a key axis may be.
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), c.expected.x, 1e-4f) << c.name;
    scripted.TouchUp(0);
    RunFrames(2);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << c.name;
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f) << c.name;
}

// The offset is divided by the radius of 100, so 50 gives 0.5. Beyond the rim the length is cut to
// 1 with the direction kept: (300, 300) becomes 0.70711 on each axis, not 1 and 1. (5, 5) is about
// 0.07 long and reads as zero.
INSTANTIATE_TEST_SUITE_P(Input, TouchStickTest,
                         ::testing::Values(StickCase{"half right", {50, 0}, {0.5f, 0.0f}},
                                           StickCase{"full down", {0, -100}, {0.0f, -1.0f}},
                                           StickCase{"beyond the rim", {300, 300}, {0.70711f, 0.70711f}},
                                           StickCase{"inside the dead zone", {5, 5}, {0.0f, 0.0f}}));

TEST_F(TouchControlsTest, TheThumbFollowsTheFingerWithinTheRadius)
{
    // The stick reaches 100 units from its centre, so a finger 300 above it misses.
    scripted.TouchDown(0, Screen(StickAt + Vector2(0, 300)));  // outside the stick: nothing
    RunFrames(2);
    EXPECT_EQ(stick->GetValue(), Vector2(0, 0));
    scripted.TouchUp(0);
    scripted.TouchDown(1, Screen(StickAt + Vector2(-30, 40)));
    RunFrames(1);
    // One frame is enough here: the thumb moves in the frame the finger arrives, ahead of the
    // axis.
    EXPECT_EQ(stick->thumb->GetAnchoredPosition(), Vector2(-30, 40));
    scripted.TouchMove(1, Screen(StickAt + Vector2(-300, 400)));
    RunFrames(1);
    // The finger is 500 units out, so its offset is scaled by 100 / 500: (-300, 400) becomes (-60,
    // 80).
    EXPECT_EQ(stick->thumb->GetAnchoredPosition(), Vector2(-60, 80));
}

TEST_F(TouchControlsTest, TheScriptedSourceDrivesTheStickAndTheButtonTogether)
{
    scripted.At(0.0f, [](engine::ScriptedInput& s) {
        // Screen and the control positions are static, so these callbacks need no capture of the
        // fixture.
        s.TouchDown(0, Screen(StickAt));
        s.TouchDown(1, Screen(ButtonAt));
    });
    scripted.At(0.05f, [](engine::ScriptedInput& s) { s.TouchMove(0, Screen(StickAt + Vector2(0, 80))); });
    float vertical = 0.0f;
    bool firing = false;
    // Captures the two locals by reference, so frames may run only while this test body is still
    // active.
    MakeProbe([&] {
        vertical = Input::GetAxisRaw("Vertical");
        firing = Input::GetButton("Fire1");
    });
    RunFor(0.1f);
    // The finger ends 80 units above the centre: 80 / 100 = 0.8. The button's finger is down all
    // along, so neither control may take the other's touch.
    EXPECT_FLOAT_EQ(vertical, 0.8f);
    EXPECT_TRUE(firing);
}

TEST_F(TouchControlsTest, ALookDragAddsToTheMouseAxesForOneFrame)
{
    scripted.TouchDown(3, Screen(LookAt));
    RunFrames(1);
    scripted.TouchMove(3, Screen(LookAt + Vector2(100, -40)));
    RunFrames(2);
    // 100 units of drag give 10 and -40 give -4, a tenth per canvas unit.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -4.0f);
    // The finger is still down but has not moved, so the drag must not be counted a second time.
    RunFrames(1);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(TouchControlsTest, ALookDragTurnsAlikeOnADenserScreen)
{
    engine::UISystem::Get().SetScreenSize({3840, 2160});
    // The screen size has changed since the canvas was built, so its scale has to be worked out
    // again.
    canvas->GetComponent<engine::CanvasScaler>()->Handle();
    const Vector2 at = (LookAt + Vector2(960, 540)) * 2.0f;
    scripted.TouchDown(0, at);
    RunFrames(1);
    // At two pixels a canvas unit, 200 pixels are the same 100 units as in the test above and must
    // give the same 10.
    scripted.TouchMove(0, at + Vector2(200, 0));
    RunFrames(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 10.0f);
}

TEST_F(TouchControlsTest, TheMouseWorksTheControlsUnlessTheCursorIsLocked)
{
    scripted.MoveMouse(Screen(ButtonAt));
    scripted.PressKey(KeyCode::Mouse0);
    RunFrames(2);
    EXPECT_TRUE(button->IsPressed());
    scripted.ReleaseKey(KeyCode::Mouse0);
    // `IsPressed` asks the control itself, so the release shows after a single frame.
    RunFrames(1);
    EXPECT_FALSE(button->IsPressed());

    // A locked cursor belongs to the game, so the same mouse press must no longer work the
    // on-screen button.
    input.SetCursorLockState(engine::CursorLockMode::Locked);
    scripted.PressKey(KeyCode::Mouse0);
    RunFrames(2);
    EXPECT_FALSE(button->IsPressed());
}

}  // namespace
