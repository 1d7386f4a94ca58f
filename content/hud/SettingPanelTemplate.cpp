/*
 * Builds the settings window in code and registers the builder under the panel's prefab path.
 * BuildSettingPanel makes the root, the dimming mask and the window, then calls one helper for
 * each group of controls: switches, picture quality, sensitivity and language. The helpers store
 * the controls they make in the fields of the shared UISettingPanel component, through which the
 * panel reaches them. Positions are measured from the window's centre, in its units before
 * scaling.
 */
#include "content/hud/SettingsContent.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/hud/PictureQuality.h"
#include "game/hud/SettingItem.h"
#include "game/hud/UISettingPanel.h"

#include <array>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector2;

constexpr Color WindowColour{0.10f, 0.12f, 0.16f, 0.97f};
constexpr Color HeaderColour{0.16f, 0.20f, 0.28f, 1.0f};
constexpr Color TrackColour{0.05f, 0.06f, 0.08f, 1.0f};
constexpr Color ButtonColour{0.22f, 0.27f, 0.36f, 1.0f};
constexpr Color AccentColour{0.98f, 0.70f, 0.16f, 1.0f};
constexpr Color LabelColour{0.86f, 0.89f, 0.94f, 1.0f};
constexpr float RowHeight = 64.0f;
constexpr float WindowScale = 1.35f;  // the window is laid out in its own units, the knob's travel among them
constexpr float LabelRight = -30.0f;  // labels end here, controls start to the right of the window's centre

// A localised label ending just left of the controls, so it reads well from either side.
engine::Text* AddSettingLabel(SceneObject& parent, const std::string& name, const std::string& key, float y)
{
    // The position is the label's centre, so half its 400 width is taken off LabelRight: centred
    // at -230, it spans -430 to -30. Change the width and the 200 must change with it.
    engine::Text* text = AddTextChild(parent, name, {400.0f, RowHeight}, {LabelRight - 200.0f, y}, 30);
    text->alignment = engine::Text::TextAnchor::MiddleRight;
    text->color = LabelColour;
    text->GetSceneObject()->AddComponent<game::mTextAdd>()->m_key = key;
    return text;
}

// The text fills its parent: the anchors span it from corner to corner and the zero size delta
// adds no margin. With an empty key no mTextAdd is added, which leaves the caller free to set a
// fixed text, as the close button does.
engine::Text* AddKeyText(SceneObject& parent, const std::string& key, int fontSize)
{
    engine::Text* text = AddTextChild(parent, "Text", {0.0f, 0.0f}, {0.0f, 0.0f}, fontSize);
    auto* rect = static_cast<engine::RectTransform*>(text->GetTransform());
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    if (!key.empty()) text->GetSceneObject()->AddComponent<game::mTextAdd>()->m_key = key;
    return text;
}

// Returns the object holding the image, with its caption in a child named Text. Callers look that
// child up by name, so renaming it would break them.
SceneObject* AddKeyButton(SceneObject& parent, const std::string& name, Vector2 size, Vector2 position, Color colour,
                          const std::string& key)
{
    engine::Image* image = AddRoundedImage(parent, name, size, position, colour);
    AddKeyText(*image->GetSceneObject(), key, 30);
    return image->GetSceneObject();
}

// The music row; the panel copies it for the other switches.
game::SettingItem* AddSwitchRow(SceneObject& parent)
{
    SceneObject* row = AddRectChild(parent, "SettingItem", {900.0f, RowHeight});
    auto* item = row->AddComponent<game::SettingItem>();
    engine::Text* label = AddTextChild(*row, "Content", {400.0f, RowHeight}, {LabelRight - 200.0f, 0.0f}, 30);
    label->alignment = engine::Text::TextAnchor::MiddleRight;
    label->color = LabelColour;
    // Added without a key, so that each copy of the row can be given its own.
    label->GetSceneObject()->AddComponent<game::mTextAdd>();
    item->text_Content = label;
    engine::Image* track = AddRoundedImage(*row, "Switch", {200.0f, 60.0f}, {130.0f, 0.0f}, TrackColour);
    item->btn_Click = track->GetSceneObject();
    // The knob rests in the left half of the track: 95 wide and centred at -47.5, it spans -95 to
    // 0, which leaves 5 units to the track's edge. The mirrored place on the right is +47.5.
    engine::Image* knob = AddImageChild(*track->GetSceneObject(), "Status", {95.0f, 50.0f}, {-47.5f, 0.0f});
    knob->sprite = SwitchSprites()[0];
    knob->type = engine::Image::Type::Sliced;
    // The knob must not catch clicks, since the track beneath it is the row's click target.
    knob->raycastTarget = false;
    item->Image_Status = knob;
    engine::Text* status = AddTextChild(*knob->GetSceneObject(), "StatusText", {95.0f, 50.0f}, {0.0f, 0.0f}, 26);
    status->fontStyle = engine::Text::FontStyle::Bold;
    item->text_Status = status;
    return item;
}

void AddSwitchRows(SceneObject& window, game::UISettingPanel& panel)
{
    // Tall enough for two rows and the gap between them: 2 * 64 + 10 = 138. Centred at 136, it
    // spans 67 to 205, which clears the header above and the quality row below.
    SceneObject* parent = AddPlacedChild(window, "SettingParent", {900.0f, 2.0f * RowHeight + 10.0f}, {0.0f, 136.0f});
    auto* group = parent->AddComponent<engine::VerticalLayoutGroup>();
    group->spacing = 10.0f;
    // The group only places the rows; with control and expansion off, they keep the size they were
    // made with.
    group->childControlWidth = group->childControlHeight = false;
    group->childForceExpandWidth = group->childForceExpandHeight = false;
    panel.SettingParent = parent->GetTransform();
    panel.settingItem = AddSwitchRow(*parent);
}

void AddPictureQualities(SceneObject& window, game::UISettingPanel& panel, float y)
{
    AddSettingLabel(window, "QualityLabel", "1261", y);
    SceneObject* looks = AddPlacedChild(window, "PictureQuality", {440.0f, RowHeight}, {220.0f, y});
    panel._pictureQuality = looks->GetTransform();
    const std::array<const char*, 3> keys{"1264", "1265", "1266"};
    // Runs parallel to the keys: entry i receives the button captioned with key i, so reorder both
    // lists together.
    const std::array<engine::Ref<SceneObject>*, 3> buttons{&panel.btn_LOW, &panel.btn_MID, &panel.btn_NEW};
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // Centres at -145, 0 and 145; buttons 136 wide leave gaps of 9.
        const Vector2 at{-145.0f + 145.0f * float(i), 0.0f};
        SceneObject* button = AddKeyButton(*looks, std::string("Quality") + std::to_string(i), {136.0f, 60.0f}, at,
                                           ButtonColour, keys[i]);
        auto* look = button->AddComponent<game::PictureQuality>();
        look->_font = button->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<engine::Text>();
        // The frame reaches 4 units past the button on each side. At 144 wide against a spacing of
        // 145, neighbouring frames just miss each other.
        engine::Image* frame = AddImageChild(*button, "Frame", {144.0f, 68.0f}, {0.0f, 0.0f});
        frame->sprite = RoundedFrameSprite();
        frame->type = engine::Image::Type::Sliced;
        frame->color = AccentColour;
        // Keeps the frame, which lies on top, from taking the button's clicks.
        frame->raycastTarget = false;
        look->_frame = frame->GetSceneObject();
        *buttons[i] = button;
    }
}

void AddSensitivity(SceneObject& window, game::UISettingPanel& panel, float y)
{
    AddSettingLabel(window, "SensitivityLabel", "1263", y);
    engine::Image* track = AddRoundedImage(window, "Sensitivity", {300.0f, 18.0f}, {180.0f, y}, TrackColour);
    SceneObject* fill = AddStretchedChild(*track->GetSceneObject(), "Fill");
    auto* fillImage = fill->AddComponent<engine::Image>();
    fillImage->sprite = RoundedRectSprite();
    fillImage->type = engine::Image::Type::Sliced;
    fillImage->color = AccentColour;
    fillImage->raycastTarget = false;
    SceneObject* handle = AddStretchedChild(*track->GetSceneObject(), "Handle");
    // On a stretched rect the size delta is added to the parent's size, so the height is 18 + 22 =
    // 40. Once the slider pins the handle to a single point across the track, its width is the 40
    // alone, which makes it square.
    static_cast<engine::RectTransform*>(handle->GetTransform())->SetSizeDelta({40.0f, 22.0f});
    auto* knob = handle->AddComponent<engine::Image>();
    knob->sprite = RoundedRectSprite();
    knob->type = engine::Image::Type::Sliced;
    auto* slider = track->GetSceneObject()->AddComponent<engine::Slider>();
    slider->fillRect = static_cast<engine::RectTransform*>(fill->GetTransform());
    slider->handleRect = static_cast<engine::RectTransform*>(handle->GetTransform());
    // Gives the slider a starting value without telling listeners that the player changed it.
    slider->SetValueWithoutNotify(0.5f);
    // The track is only 18 units high, too thin to touch with ease, so the area that takes input
    // is made 60 high.
    WidenHitArea(*slider, {300.0f, 60.0f});
    panel.SensitivitySlider = slider;
    // Spans 335 to 445, just right of the track, which ends at 330.
    engine::Text* percent = AddTextChild(window, "SensitivityText", {110.0f, RowHeight}, {390.0f, y}, 30);
    percent->color = LabelColour;
    panel.Text_Sensitivity = percent;
}

void AddLanguageList(SceneObject& window, game::UISettingPanel& panel, float y)
{
    AddSettingLabel(window, "LanguageLabel", "1262", y);
    engine::Image* box = AddRoundedImage(window, "Language", {330.0f, 60.0f}, {185.0f, y}, ButtonColour);
    engine::Text* caption = AddTextChild(*box->GetSceneObject(), "Label", {300.0f, 60.0f}, {0.0f, 0.0f}, 28);
    caption->color = LabelColour;
    auto* list = box->GetSceneObject()->AddComponent<engine::Dropdown>();
    list->captionText = caption;
    list->itemFontSize = 28;
    // Each language in its own script, in the order of the stored codes.
    list->AddOptions({"العربية", "中文", "English", "Deutsch", "日本語", "한국어", "Português", "Русский"});
    panel.dropdown_Language = list;
}

void BuildSettingPanel(SceneObject& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* panel = root.AddComponent<game::UISettingPanel>();
    panel->canvasGroup = root.AddComponent<engine::CanvasGroup>();
    // Added before the window, so that it is drawn behind it.
    AddStretchedChild(root, "Mask")->AddComponent<engine::Image>()->color = Color{0.0f, 0.0f, 0.0f, 0.6f};

    SceneObject& window = *AddRoundedImage(root, "Bg", {960.0f, 640.0f}, {0.0f, 0.0f}, WindowColour)->GetSceneObject();
    // Scales the window with everything in it: 960 by 640 becomes 1296 by 864, while the children
    // keep their unscaled numbers.
    window.GetTransform()->SetLocalScale(engine::Vector3::One() * WindowScale);
    engine::Image* header = AddRoundedImage(window, "Header", {960.0f, 96.0f}, {0.0f, 272.0f}, HeaderColour);
    AddKeyText(*header->GetSceneObject(), "1205", 44)->fontStyle = engine::Text::FontStyle::Bold;
    // Centred 48 units in from the window's right edge and level with the header, which leaves a
    // margin of 16 above and beside the 64 unit button. The empty key keeps localisation off its
    // X.
    panel->btn_Close =
        AddKeyButton(window, "btn_Close", {64.0f, 64.0f}, {432.0f, 272.0f}, Color{0.75f, 0.22f, 0.2f, 1.0f}, "");
    panel->btn_Close->GetTransform()->Find("Text")->GetSceneObject()->GetComponent<engine::Text>()->text = "X";

    AddSwitchRows(window, *panel);
    // The rows are 64 high and about 80 apart. A row added here needs the later ones moved down,
    // and the last one must stay clear of the buttons, whose tops are at -216.
    AddPictureQualities(window, *panel, 6.0f);
    AddSensitivity(window, *panel, -76.0f);
    AddLanguageList(window, *panel, -156.0f);
    panel->btn_Back = AddKeyButton(window, "btn_Back", {240.0f, 68.0f}, {-150.0f, -250.0f}, ButtonColour, "1242");
    panel->btn_Save =
        AddKeyButton(window, "btn_Save", {240.0f, 68.0f}, {150.0f, -250.0f}, Color{0.2f, 0.55f, 0.3f, 1.0f}, "1244");
}
}  // namespace

void RegisterSettingPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UISettingPanel", &BuildSettingPanel);
}

}  // namespace content
