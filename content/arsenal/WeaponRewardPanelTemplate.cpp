#include "content/arsenal/ArsenalParts.h"
#include "content/arsenal/ArsenalPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

engine::Text* AddKeyedLabel(SceneObject& parent, const char* name, engine::Vector2 size, int fontSize)
{
    engine::Text* text = AddLabel(parent, name, size, "", fontSize, Gold);
    text->GetSceneObject()->AddComponent<game::mTextAdd>();
    return text;
}

// The compact row the panel copies for the four stats: short name, bar and value.
void AddNewPropRow(SceneObject& parent)
{
    SceneObject* row = AddRectChild(parent, "NewPropItem", {640.0f, 56.0f});
    auto* item = row->AddComponent<game::NewPropItem>();
    item->text_Name =
        AddLabel(*row, "Name", {120.0f, 50.0f}, "", 30, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->text_Name->GetSceneObject(), {0.0f, 0.5f}, {0.0f, 0.0f});
    item->PercentSlider = AddBar(*row, "Slider", {380.0f, 20.0f}, Color{0.36f, 0.8f, 0.36f, 1.0f});
    Place(item->PercentSlider->GetSceneObject(), {0.0f, 0.5f}, {130.0f, 0.0f});
    item->text_PropValue =
        AddLabel(*row, "PropValue", {120.0f, 50.0f}, "", 30, Color::White(), engine::Text::TextAnchor::MiddleRight);
    Place(item->text_PropValue->GetSceneObject(), {1.0f, 0.5f}, {0.0f, 0.0f});
}
}  // namespace

// The new-gun card: title, gun name, four stat rows over the card, and the receive or video button.
void RegisterWeaponRewardPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIWeaponRewardPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIWeaponRewardPanel>();
        AddBackdrop(root, Color{0.0f, 0.0f, 0.0f, 0.7f});
        SceneObject* card =
            AddImage(root, "Card", {900.0f, 820.0f}, Color::White(), AtlasSprite("OtherAtlas", "PanelDark"))
                ->GetSceneObject();
        panel->_cardPanel = card;
        panel->_titleText =
            AddKeyedLabel(*card, "Title", {800.0f, 80.0f}, 56)->GetSceneObject()->GetComponent<game::mTextAdd>();
        Place(panel->_titleText->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -30.0f});
        panel->_weaponName = AddLabel(*card, "WeaponName", {800.0f, 70.0f}, "", 52);
        Place(panel->_weaponName->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -130.0f});

        SceneObject* rows = AddRectChild(*card, "PropItemParent", {640.0f, 280.0f});
        auto* layout = rows->AddComponent<engine::GridLayoutGroup>();
        layout->cellSize = {640.0f, 56.0f};
        layout->spacing = {0.0f, 14.0f};
        layout->constraint = engine::GridLayoutGroup::Constraint::FixedColumnCount;
        layout->constraintCount = 1;
        AddNewPropRow(*rows);
        panel->_propItemParent = rows;
        panel->_tipsText =
            AddKeyedLabel(*card, "Tips", {800.0f, 50.0f}, 32)->GetSceneObject()->GetComponent<game::mTextAdd>();
        Place(panel->_tipsText->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 170.0f});

        panel->btn_Receive =
            AddButton(*card, "Receive", {320.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "OK", 44);
        Place(panel->btn_Receive->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 40.0f});
        panel->btn_ShowAD =
            AddButton(*card, "ShowAD", {320.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "WATCH", 44);
        Place(panel->btn_ShowAD->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 40.0f});
        panel->btn_Close = AddButton(*card, "Close", {90.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 44);
        Place(panel->btn_Close->GetSceneObject(), {1.0f, 1.0f}, {-20.0f, -20.0f});
        panel->btn_Back = AddButton(root, "Back", {220.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40);
        Place(panel->btn_Back->GetSceneObject(), {0.0f, 1.0f}, {30.0f, -20.0f});
    });
}

}  // namespace content
