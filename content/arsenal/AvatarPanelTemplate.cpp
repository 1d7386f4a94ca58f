/*
 * Registers the builder of the profile dialog, where the player edits a name and picks an avatar
 * and a flag. The builder lays a card over a dark backdrop, adds the name row, then two scrolled
 * grids side by side, and stores the controls in UIAvatarPanel. Both grids come from the arsenal's
 * shared grid helper and start with a single entry each.
 */
#include "content/arsenal/ArsenalParts.h"
#include "content/arsenal/GearPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/UIAvatarPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// One picture to choose: its chosen mark drawn as a frame round the icon.
void AddChoice(SceneObject& grid, const char* name, engine::Vector2 size)
{
    engine::Button* button = AddButton(grid, name, size, nullptr, {}, 36, Color{0.2f, 0.22f, 0.27f, 1.0f});
    // The gold mark has the full size of the button and starts hidden. The icon over it is 14
    // smaller each way, so for a 130 cell it is 116 and leaves 7 units of gold on every side.
    AddImage(*button->GetSceneObject(), "Select", size, Gold)->GetSceneObject()->SetActive(false);
    engine::Image* icon = AddImage(*button->GetSceneObject(), "Icon", {size.x - 14.0f, size.y - 14.0f});
    icon->preserveAspect = true;
}

SceneObject* AddChoiceGrid(SceneObject& card, const char* name, float x, engine::Vector2 cell, const char* title,
                           const char* titleKey)
{
    // Heading and grid take the same x, which keeps the title centred over its list.
    engine::Text* heading =
        Localise(AddLabel(card, std::string(name) + "Title", {600.0f, 50.0f}, title, 36, Gold), titleKey);
    Place(heading->GetSceneObject(), {0.5f, 1.0f}, {x, -170.0f});
    // The column count is the whole number of cells with their gap that fit in 600. Avatars of 130
    // give 600 / 144 = 4 columns, and flags of 180 give 600 / 194 = 3. A cell wider than 586 would
    // give zero columns.
    SceneObject* grid = AddScrolledGrid(card, {660.0f, 560.0f}, {0.5f, 0.0f}, {x, 40.0f}, cell, {14.0f, 14.0f},
                                        static_cast<int>(600.0f / (cell.x + 14.0f)));
    // The shared helper names its grid "WeaponParent"; renaming it gives each list a name of its
    // own.
    grid->SetName(name);
    return grid;
}

// The name row: label, the field with its placeholder, the edit mark and the save button.
void AddNameRow(SceneObject& card, game::UIAvatarPanel& panel)
{
    engine::Text* label = AddLabel(card, "NameLabel", {200.0f, 80.0f}, "NAME", 40, Gold);
    label->GetSceneObject()->AddComponent<game::mTextAdd>()->m_key = "1286";
    Place(label->GetSceneObject(), {0.5f, 1.0f}, {-560.0f, -50.0f});
    engine::Image* box = AddImage(card, "NameInput", {620.0f, 90.0f}, Color{0.93f, 0.93f, 0.95f, 1.0f});
    // The box has to take the pointer, because the input field sits on it and is focused by
    // pressing it.
    box->raycastTarget = true;
    Place(box->GetSceneObject(), {0.5f, 1.0f}, {-130.0f, -46.0f});
    auto* field = box->GetSceneObject()->AddComponent<engine::InputField>();
    // The limit comes from the panel class, so the field and the panel's code share one number.
    field->characterLimit = game::UIAvatarPanel::NameCharacterLimit;
    // Typed text and hint have the same size, font size and alignment and are both centred in the
    // box, so the typing appears exactly where the hint stood.
    field->textComponent = AddLabel(*box->GetSceneObject(), "Text", {580.0f, 80.0f}, "", 40, Color::Black(),
                                    engine::Text::TextAnchor::MiddleLeft);
    engine::Text* hint = AddLabel(*box->GetSceneObject(), "Placeholder", {580.0f, 80.0f}, "Your name", 40,
                                  Color{0.5f, 0.5f, 0.55f, 1.0f}, engine::Text::TextAnchor::MiddleLeft);
    Localise(hint, "1303");
    field->placeholder = hint;
    Place(field->textComponent->GetSceneObject(), {0.5f, 0.5f}, {});
    Place(hint->GetSceneObject(), {0.5f, 0.5f}, {});
    panel.NameInput = field;
    panel.btn_Edit = AddButton(card, "Edit", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "✎", 40);
    Place(panel.btn_Edit->GetSceneObject(), {0.5f, 1.0f}, {235.0f, -46.0f});
    panel.btn_Save = Localise(
        AddButton(card, "Save", {260.0f, 96.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "SAVE", 40, Color::White()),
        "1302");
    Place(panel.btn_Save->GetSceneObject(), {0.5f, 1.0f}, {460.0f, -43.0f});
}
}  // namespace

// The profile dialog over the menus: the name row over the avatar and flag choices.
void RegisterAvatarPanel()
{
    // Only the builder is stored here. It runs later with the root of each new panel, and it
    // captures nothing, so everything it needs is created inside.
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIAvatarPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIAvatarPanel>();
        // Added first, so the card and the buttons lie in front of it.
        AddBackdrop(root, Color{0.0f, 0.0f, 0.0f, 0.75f});
        SceneObject* card =
            AddImage(root, "Card", {1500.0f, 900.0f}, Color{0.1f, 0.11f, 0.14f, 1.0f})->GetSceneObject();
        Place(card, {0.5f, 0.5f}, {0.0f, -30.0f});
        AddNameRow(*card, *panel);
        // At -370 and 370 the two grids, each 660 wide, span -700 to -40 and 40 to 700. That
        // leaves 80 between them and 50 to each edge of the 1500-wide card.
        SceneObject* avatars = AddChoiceGrid(*card, "AvatarContent", -370.0f, {130.0f, 130.0f}, "AVATAR", "1288");
        AddChoice(*avatars, "AvatarItem", {130.0f, 130.0f});
        // The panel gets the grid, not the entry, and reaches the entry as the grid's child.
        panel->AvatarContent = avatars;
        SceneObject* flags = AddChoiceGrid(*card, "FlagContent", 370.0f, {180.0f, 120.0f}, "FLAG", "1287");
        AddChoice(*flags, "FlagItem", {180.0f, 120.0f});
        panel->FlagContent = flags;
        panel->btn_Close = AddButton(*card, "Close", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 44);
        Place(panel->btn_Close->GetSceneObject(), {1.0f, 1.0f}, {-16.0f, -16.0f});
        // Placed on the root rather than on the card, so it stays in the corner of the screen.
        panel->btn_Back = Localise(
            AddButton(root, "Back", {220.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40), "1242");
        Place(panel->btn_Back->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -20.0f});
    });
}

}  // namespace content
