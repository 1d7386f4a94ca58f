/*
 * Checks how typing reaches a UI input field, from SDL events and from scripted input, and when
 * the system asks for text input at all. A test focuses the field with a real click or touch
 * through the UI, sends text and keys, runs a frame, then looks at the field's text, its focus and
 * the texts collected in `ended`. Characters arrive as text events and editing keys as key events,
 * and their order within a frame matters. The last fixture also starts SDL's video so that SDL's
 * own text-input state can be compared with the field's focus.
 */
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using engine::InputSystem;
using engine::KeyCode;
using engine::SceneObject;
using engine::Vector2;

SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false)
{
    SDL_Event event{};
    event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    event.key.keysym.sym = key;
    event.key.repeat = repeat ? 1 : 0;
    return event;
}

SDL_Event TextEvent(const char* utf8)
{
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // The event is zeroed and the copy stops one byte short of the buffer, so the text stays
    // terminated. Longer text is cut, possibly inside a multi-byte character, so keep the strings
    // short.
    std::strncpy(event.text.text, utf8, sizeof(event.text.text) - 1);
    return event;
}

// SDL's mouse positions are window units from the top-left; the window here is 1920x1080 at one pixel a unit.
SDL_Event MouseButton(bool down, Vector2 windowPoint)
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = int(windowPoint.x);
    event.button.y = int(windowPoint.y);
    return event;
}

// A 1920x1080 overlay canvas with one input field in its middle; the UI reads its pointers from the input system.
class TextInputTest : public testing_support::EngineFixture
{
protected:
    // The exact middle of the window is the same point whether y counts from the top or the
    // bottom, so it serves both SDL clicks and scripted touches.
    static constexpr Vector2 FieldCentre{960, 540};
    // Well outside the field, which covers 760 to 1160 across and 510 to 570 down.
    static constexpr Vector2 Elsewhere{100, 100};

    TextInputTest()
    {
        input.SetScreenGeometry({1920, 1080}, {1920, 1080});
        SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        SceneObject* canvas = SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->Handle();
        canvas->AddComponent<engine::GraphicRaycaster>();

        SceneObject* box = SceneObject::Create("Name");
        auto* rect = box->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->GetTransform(), false);
        rect->SetSizeDelta({400, 60});
        box->AddComponent<engine::Image>();
        field = box->AddComponent<engine::InputField>();
        SceneObject* label = SceneObject::Create("Text");
        label->AddComponent<engine::RectTransform>()->SetParent(rect, false);
        field->textComponent = label->AddComponent<engine::Text>();
        // Each finished edit adds one entry, so the tests can check how often an edit ended as
        // well as with what text.
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
    }

    // The engine's shutdown ends the field's edit after `ended` is gone.
    ~TextInputTest() override
    {
        // One test destroys the field's object, so the reference may be empty by now.
        if (field) field->onEndEdit.RemoveAllListeners();
    }

    void Send(const SDL_Event& event) { input.HandleSdlEvent(event); }

    // Press and release get a frame each, so the UI sees the button go down and then up instead of
    // both at once.
    void Click(Vector2 windowPoint)
    {
        Send(MouseButton(true, windowPoint));
        RunFrames(1);
        Send(MouseButton(false, windowPoint));
        RunFrames(1);
    }

    // Sets the starting text before the click, so typing continues from it. The ASSERT leaves only
    // this helper when it fails; the calling test carries on.
    void Focus(const std::string& text)
    {
        field->SetTextWithoutNotify(text);
        Click(FieldCentre);
        ASSERT_TRUE(field->IsFocused());
    }

    InputSystem& input = InputSystem::Get();
    engine::Ref<engine::InputField> field;
    std::vector<std::string> ended;
};

TEST_F(TextInputTest, SdlTextAndEditingKeysEditTheFocusedField)
{
    Focus("");
    EXPECT_TRUE(input.WantsTextInput());

    // Three text events in one frame are appended in the order they were sent.
    Send(TextEvent("Zo"));
    Send(TextEvent("\xC3\xAB"));  // ë, one character of two bytes
    Send(TextEvent("y"));
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "Zo\xC3\xAB"
                                "y");
    EXPECT_EQ(field->textComponent->text, "Zo\xC3\xAB"
                                          "y");

    // A held Backspace repeats in the field, while the game sees a single press.
    Send(KeyEvent(SDLK_BACKSPACE, true));
    Send(KeyEvent(SDLK_BACKSPACE, true, true));
    RunFrames(1);
    // The press and its repeat each remove one character: first "y", then the two bytes of "ë"
    // together. Removing by byte would leave half a character behind.
    EXPECT_EQ(field->GetText(), "Zo");
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Backspace));
    Send(KeyEvent(SDLK_BACKSPACE, false));

    // Return ends the edit, which reports the text once, drops the focus and withdraws the wish
    // for text input.
    Send(KeyEvent(SDLK_RETURN, true));
    RunFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"Zo"}));
    EXPECT_FALSE(input.WantsTextInput());
}

struct EditKeyCase
{
    const char* name;
    std::vector<SDL_Event> events;
    std::string text;
    // Also decides how many ended edits are expected: none while the field keeps the focus, one
    // once it has lost it.
    bool focused;
};

class SdlEditKeyTest : public TextInputTest, public ::testing::WithParamInterface<EditKeyCase>
{};

TEST_P(SdlEditKeyTest, KeysEditOrEndTheFieldsTyping)
{
    Focus("start");
    // The text and the case's keys share one frame, so the keys act on "startab" and not on
    // "start".
    Send(TextEvent("ab"));
    for (const SDL_Event& event : GetParam().events)
        Send(event);
    RunFrames(1);
    EXPECT_EQ(field->GetText(), GetParam().text);
    EXPECT_EQ(field->IsFocused(), GetParam().focused);
    EXPECT_EQ(ended.size(), GetParam().focused ? 0u : 1u);
}

// Escape puts back "start" yet still counts as an ended edit, while keypad Enter keeps "startab".
// A repeated Return does not end the edit, so a Return still held down from earlier cannot close a
// field. The SDLK_a case shows that a letter's key event adds no text by itself.
INSTANTIATE_TEST_SUITE_P(
    Input, SdlEditKeyTest,
    ::testing::Values(EditKeyCase{"Escape", {KeyEvent(SDLK_ESCAPE, true)}, "start", false},
                      EditKeyCase{"KeypadEnter", {KeyEvent(SDLK_KP_ENTER, true)}, "startab", false},
                      EditKeyCase{"ReturnRepeatOnly", {KeyEvent(SDLK_RETURN, true, true)}, "startab", true},
                      EditKeyCase{"KeyUpDoesNothing", {KeyEvent(SDLK_BACKSPACE, false)}, "startab", true},
                      EditKeyCase{"OtherKeysDoNothing",
                                  {KeyEvent(SDLK_DELETE, true), KeyEvent(SDLK_LEFT, true), KeyEvent(SDLK_a, true)},
                                  "startab",
                                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextInputTest, ScriptedTypingAndKeysReachTheFieldAsTheKeyboardsDo)
{
    engine::ScriptedInput& scripted = input.GetScripted();
    // The field is focused by a touch here, not by the mouse click that Focus uses.
    scripted.TouchDown(1, FieldCentre);
    RunFrames(1);
    scripted.TouchUp(1);
    RunFrames(1);
    ASSERT_TRUE(field->IsFocused());

    // Queued for the coming frame. The text and the key keep their order: "42!" is typed first,
    // then Backspace takes off the "!".
    scripted.AtFrame(engine::Time::FrameCount() + 1, [](engine::ScriptedInput& s) {
        s.TypeText("42!");
        s.TapKey(KeyCode::Backspace);
    });
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "42");

    scripted.TapKey(KeyCode::Return);
    RunFrames(1);
    EXPECT_TRUE(engine::Input::GetKeyDown(KeyCode::Return));
    EXPECT_EQ(ended, (std::vector<std::string>{"42"}));

    // With nothing focused, the same typing goes nowhere, now or into the next field to open.
    scripted.TypeText("lost");
    scripted.TapKey(KeyCode::Backspace);
    RunFrames(1);
    Click(FieldCentre);
    // One more frame gives any typing left over from before the click a chance to show up in the
    // field.
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "42");
}

// SDL's dummy video driver needs no display, yet keeps SDL's text-input state as a real window would.
class SdlTextInputStateTest : public TextInputTest
{
protected:
    void SetUp() override
    {
        // SDL picks its video driver during initialisation, so the hint has to be set first.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        // Skipping here keeps the test body from running, but GoogleTest still calls TearDown;
        // `videoStarted` stops it from shutting down video that never started.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no SDL video: " << SDL_GetError();
        videoStarted = true;
    }
    void TearDown() override
    {
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool videoStarted = false;
};

TEST_F(SdlTextInputStateTest, TextInputRunsOnlyWhileAFieldHasTheFocus)
{
    // Text input may already be on when video starts, so the system needs a frame to switch it
    // off.
    RunFrames(1);
    EXPECT_FALSE(SDL_IsTextInputActive()) << "desktop SDL starts text input with its video; no field wants it";

    Focus("");
    EXPECT_TRUE(SDL_IsTextInputActive());
    Click(Elsewhere);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(SDL_IsTextInputActive());

    Focus("");
    ASSERT_TRUE(SDL_IsTextInputActive());
    // The field is destroyed while it is being edited, with no click elsewhere to end the edit.
    // Text input must stop all the same.
    engine::Destroy(field->GetSceneObject());
    RunFrames(1);
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(input.WantsTextInput());
}

}  // namespace
