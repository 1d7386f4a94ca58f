/*
 * Operates UI controls the way a user would, with taps, drags and queued text, and checks their
 * values, looks and events. Each control sits on an image under the fixture's canvas, and pointer
 * positions use the same centred coordinates as the layout. Listeners add to local counters or
 * lists, so a test sees both that an event came and in what order. Fields set directly on a
 * control are followed by a frame where the control has to notice the change by itself.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UITestSupport.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector2;
using namespace ui_test;

// The pointer helpers and the canvas come from PointerFixture.
class ControlsTest : public PointerFixture
{
protected:
    // Puts the control on the same object as its image, which gives the pointer something to hit
    // and the control something to tint. With the default centre, a tap at (0, 0) lands on it.
    template <class T>
    T* MakeControl(const std::string& name, Vector2 center = {}, Vector2 size = {200, 80})
    {
        return MakeImage(canvas, name, center, size)->GetSceneObject()->template AddComponent<T>();
    }
};

TEST_F(ControlsTest, ButtonClicksOnlyWhileInteractable)
{
    auto* button = MakeControl<engine::Button>("Button");
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    button->interactable = true;
    // A group on an ancestor blocks the button even though its own flag is true. Both must allow
    // interaction for a click to count.
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->interactable = false;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(ControlsTest, ButtonTransitionsTintAndSwapSprites)
{
    auto* button = MakeControl<engine::Button>("Button");
    // Without a fade the colours apply at once and can be compared right after the press.
    button->colors.fadeDuration = 0.0f;
    auto* image = button->GetImage();
    Press({0, 0});
    EXPECT_EQ(image->GetCanvasColor(), button->colors.pressedColor);
    Release();
    // The press also selected the button, so on release it takes the selected colour and not the
    // normal one.
    EXPECT_EQ(image->GetCanvasColor(), button->colors.selectedColor);

    button->interactable = false;
    // `interactable` is a plain field, so the new state shows after the next frame.
    RunFrames(1);
    EXPECT_EQ(image->GetCanvasColor(), button->colors.disabledColor);

    auto greyed = engine::Sprite::Create(std::make_shared<engine::Texture2D>(4, 4));
    button->transition = engine::Selectable::Transition::SpriteSwap;
    button->spriteState.disabledSprite = greyed;
    // Goes back to an enabled state first, so the next disable is a real change of state under the
    // new transition.
    button->interactable = true;
    RunFrames(1);
    button->interactable = false;
    RunFrames(1);
    EXPECT_EQ(image->GetActiveSprite(), greyed);
    button->interactable = true;
    RunFrames(1);
    // The swap works through the override, and clearing it brings the image's own sprite back.
    EXPECT_EQ(image->overrideSprite, nullptr);
}

TEST_F(ControlsTest, ToggleGroupKeepsExactlyOneOn)
{
    auto* group = canvas->AddComponent<engine::ToggleGroup>();
    auto* a = MakeControl<engine::Toggle>("A", {-300, 0});
    auto* b = MakeControl<engine::Toggle>("B", {300, 0});
    a->SetGroup(group);
    b->SetGroup(group);
    // Nothing is on and the group doesn't allow that, so it turns on its first toggle, A.
    group->EnsureValidState();
    EXPECT_TRUE(a->GetIsOn());
    EXPECT_FALSE(b->GetIsOn());

    std::vector<std::string> changes;
    a->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("A:") + (on ? "on" : "off")); });
    b->onValueChanged.AddListener([&](bool on) { changes.push_back(std::string("B:") + (on ? "on" : "off")); });
    Tap({300, 0});
    // The old toggle reports off before the new one reports on, so a listener never hears of two
    // being on.
    EXPECT_EQ(changes, (std::vector<std::string>{"A:off", "B:on"}));
    Tap({300, 0});  // the last one on stays on
    EXPECT_TRUE(b->GetIsOn());

    // With this set, tapping the toggle that is on may leave the group with none.
    group->allowSwitchOff = true;
    Tap({300, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    changes.clear();
    a->SetIsOnWithoutNotify(true);
    EXPECT_TRUE(changes.empty());
}

TEST_F(ControlsTest, SliderClampsRoundsAndNotifiesOnlyWhenAsked)
{
    auto* slider = MakeControl<engine::Slider>("Slider", {0, 0}, {400, 40});
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    slider->SetMaxValue(10);
    // The event carries the clamped value, 10, and not the 12 that was asked for.
    slider->SetValue(12);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10);
    slider->SetWholeNumbers(true);
    slider->SetValue(3.6f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 4);
    slider->SetValueWithoutNotify(2);
    EXPECT_FLOAT_EQ(slider->GetValue(), 2);
    // The value is already 2, so no event is sent. The list holds just 10 and the rounded 4, as
    // the silent set doesn't count either.
    slider->SetValue(2);
    EXPECT_EQ(values, (std::vector<float>{10, 4}));
    // Raising the minimum above the current value of 2 pulls the value up to 5.
    slider->SetMinValue(5);
    EXPECT_FLOAT_EQ(slider->GetValue(), 5);
}

TEST_F(ControlsTest, SliderFollowsThePointerAlongItsTrack)
{
    auto* slider = MakeControl<engine::Slider>("Slider", {0, 0}, {400, 40});
    engine::RectTransform* fillArea = MakeRect(slider->GetSceneObject(), "Fill Area");
    // Stretched anchors with a zero size delta make the area exactly as large as the slider. The
    // fill's width then comes entirely from the anchors the slider sets.
    fillArea->SetAnchors({0, 0}, {1, 1});
    fillArea->SetSizeDelta({0, 0});
    engine::RectTransform* fill = MakeRect(fillArea->GetSceneObject(), "Fill");
    fill->SetSizeDelta({0, 0});
    slider->fillRect = fill;

    // The track runs from -200 to 200, so -100 is 100 / 400 = 0.25.
    Press({-100, 0});  // a quarter along
    EXPECT_NEAR(slider->GetValue(), 0.25f, 1e-4f);
    // The button is still down, so this is a drag: 350 / 400 = 0.875, and the fill is 0.875 * 400
    // = 350 wide. The shift in y plays no part in a horizontal slider.
    MoveTo({150, 10});
    EXPECT_NEAR(slider->GetValue(), 0.875f, 1e-4f);
    EXPECT_NEAR(fill->GetRect().width, 350, 1e-2f);
    Release();

    slider->SetDirection(engine::Slider::Direction::RightToLeft);
    // The same point now counts from the right end: 1 - 0.25 = 0.75.
    Tap({-100, 0});
    EXPECT_NEAR(slider->GetValue(), 0.75f, 1e-4f);
}

TEST_F(ControlsTest, ScrollbarPlacesItsHandleByValueAndSize)
{
    auto* bar = MakeControl<engine::Scrollbar>("Scrollbar", {0, 0}, {40, 400});
    bar->direction = engine::Scrollbar::Direction::BottomToTop;
    engine::RectTransform* area = MakeRect(bar->GetSceneObject(), "Sliding Area");
    area->SetAnchors({0, 0}, {1, 1});
    area->SetSizeDelta({0, 0});
    engine::RectTransform* handle = MakeRect(area->GetSceneObject(), "Handle");
    handle->SetSizeDelta({0, 0});
    bar->handleRect = handle;
    // The handle takes up a quarter of the track and moves over the remaining 0.75. Value 1
    // therefore puts it between 0.75 and 1.
    bar->SetSize(0.25f);
    bar->SetValue(1.0f);
    EXPECT_FLOAT_EQ(handle->GetAnchorMin().y, 0.75f);
    EXPECT_FLOAT_EQ(handle->GetAnchorMax().y, 1.0f);
    // Three steps allow 0, 0.5 and 1, and 0.3 goes to the nearest, 0.5.
    bar->SetNumberOfSteps(3);
    bar->SetValue(0.3f);
    EXPECT_FLOAT_EQ(bar->GetValue(), 0.5f);
}

TEST_F(ControlsTest, DropdownShowsItsOptionsAndTakesTheChosenRow)
{
    auto* dropdown = MakeControl<engine::Dropdown>("Quality", {0, 200}, {300, 60});
    auto* caption = MakeRect(dropdown->GetSceneObject(), "Label")->GetSceneObject()->AddComponent<engine::Text>();
    dropdown->captionText = caption;
    dropdown->AddOptions({"Low", "Medium", "High"});
    std::vector<int> chosen;
    dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });
    EXPECT_EQ(caption->text, "Low");
    // The caption follows a silent change too; just the event is left out.
    dropdown->SetValueWithoutNotify(1);
    EXPECT_EQ(caption->text, "Medium");
    EXPECT_TRUE(chosen.empty());

    Tap({0, 200});
    ASSERT_TRUE(dropdown->IsExpanded());
    ASSERT_EQ(dropdown->GetItems().size(), 3u);
    // The rows hang below the dropdown, 60 units each: the third is centred 150 below its bottom edge.
    Tap({0, 200 - 30 - 150});
    EXPECT_EQ(chosen, (std::vector<int>{2}));
    EXPECT_EQ(caption->text, "High");
    // Gives the list a frame to close after the choice.
    RunFrames(1);
    EXPECT_FALSE(dropdown->IsExpanded());

    Tap({0, 200});
    Tap({800, -400});  // the blocker closes it without a choice
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(chosen, (std::vector<int>{2}));
}

TEST_F(ControlsTest, InputFieldTakesTypedTextWithinItsRules)
{
    auto* field = MakeControl<engine::InputField>("Name", {0, 0}, {400, 60});
    auto* label = MakeRect(field->GetSceneObject(), "Text")->GetSceneObject()->AddComponent<engine::Text>();
    field->textComponent = label;
    // The minus sign uses up one of the five characters.
    field->characterLimit = 5;
    field->contentType = engine::InputField::ContentType::IntegerNumber;
    std::vector<std::string> ended;
    field->onEndEdit.AddListener([&](const std::string& text) { ended.push_back(text); });

    Tap({0, 0});
    ASSERT_TRUE(field->IsFocused());
    // The leading minus is accepted, "a" is refused and so is the second minus, as it isn't in
    // front. After "-1234" the limit is reached and the 5 and 6 are dropped.
    engine::UISystem::Get().QueueTextInput("-12a3-456");
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "-1234");
    EXPECT_EQ(label->text, "-1234");
    // Keys are handled in the order they are queued: the backspace leaves "-123", then Return ends
    // the edit and reports that text.
    engine::UISystem::Get().QueueEditKey(engine::UISystem::EditKey::Backspace);
    engine::UISystem::Get().QueueEditKey(engine::UISystem::EditKey::Return);
    RunFrames(1);
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"-123"}));

    // Text typed while nothing is focused goes nowhere.
    engine::UISystem::Get().QueueTextInput("9");
    // This frame discards the text before the tap gives the field focus. The second frame would
    // show the 9 if it had been kept for later.
    RunFrames(1);
    Tap({0, 0});
    RunFrames(1);
    EXPECT_EQ(field->GetText(), "-123");

    // Masking changes what the label shows, one star per character.
    field->contentType = engine::InputField::ContentType::Password;
    field->SetText("abc");
    EXPECT_EQ(label->text, "***");
    // `ended` is a local and is gone by the time of the shutdown, so a listener left in place
    // would write to a dead vector.
    field->onEndEdit.RemoveAllListeners();  // the field ends its edit again when the engine shuts down
}

}  // namespace
