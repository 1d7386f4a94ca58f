/*
 * Builds the offer dialog and registers it under its prefab path. The frame comes from
 * AddDialogBody, and inside it go a list area with one sample line, a buy button and a close
 * button. The texts for the lines and the price start blank; UIPurchasePanel gets references to
 * the parts that show them.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIPurchasePanel.h"

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

// The dialog's line template: icon and text side by side.
game::PurchaseItem* AddPurchaseLine(SceneObject& parent)
{
    SceneObject* line = AddRectChild(parent, "PurchaseItem", {640.0f, 140.0f});
    auto* item = line->AddComponent<game::PurchaseItem>();
    item->image_Icon = AddImage(*line, "Icon", {128.0f, 128.0f});
    Place(item->image_Icon->GetSceneObject(), {0.0f, 0.5f}, {40.0f, 0.0f});
    // The text starts at 200, which is 32 past the icon's right edge at 40 + 128 = 168, and ends
    // at 640, the line's full width.
    item->text_Money =
        AddLabel(*line, "Text", {440.0f, 100.0f}, "", 48, Color::White(), engine::Text::TextAnchor::MiddleLeft);
    Place(item->text_Money->GetSceneObject(), {0.0f, 0.5f}, {200.0f, 0.0f});
    return item;
}
}  // namespace

// The offer dialog: what the offer grants, line by line, and the buy button with its price.
void RegisterPurchasePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIPurchasePanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIPurchasePanel>();
        SceneObject* body = AddDialogBody(root, {820.0f, 640.0f}, "SPECIAL OFFER");
        // The title is looked up by child name, so the dialog body must exist first and its
        // heading must be called Title.
        Localise(*body, "Title", "1334");

        // A height of 300 has room for two 140 high lines with a gap of 10, which makes 290.
        SceneObject* lines = AddRectChild(*body, "PurchaseParent", {640.0f, 300.0f});
        Place(lines, {0.5f, 1.0f}, {0.0f, -120.0f});
        LineUpChildren(*lines, true, 10.0f);
        panel->purchaseParent = lines;
        panel->purchaseItem = AddPurchaseLine(*lines);

        panel->btn_Buy = AddButton(*body, "Buy", {360.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), " ", 44);
        Place(panel->btn_Buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 40.0f});
        // No step of this lookup is checked for null: it relies on AddButton giving the button a
        // child named Text that carries a Text component.
        panel->text_Buytext = panel->btn_Buy->GetSceneObject()
                                  ->GetTransform()
                                  ->Find("Text")
                                  ->GetSceneObject()
                                  ->GetComponent<engine::Text>();
        panel->text_Buytext->color = Color{0.2f, 0.12f, 0.0f, 1.0f};  // dark on the yellow face

        // This X sits on the frame and is passed to the panel as btn_Close with no listener added
        // here; AddCloseButton below puts a separate button on the root.
        engine::Button* close =
            AddButton(*body, "Close", {80.0f, 80.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "X", 44);
        Place(close->GetSceneObject(), {1.0f, 1.0f}, {-10.0f, -10.0f});
        panel->btn_Close = close;
        AddCloseButton(root, *panel, {40.0f, -40.0f});
    });
}

}  // namespace content
