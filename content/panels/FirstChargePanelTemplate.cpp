/*
 * Registers a template whose builder turns a bare root into the gift dialog. The panel component
 * goes on the root first, and each view the builder then creates is stored in one of the panel's
 * fields, so the fields are filled by the time the builder returns. Pictures and amounts start
 * empty here; only the fixed texts have wording, each paired with a localisation key.
 */
#include "content/panels/CloseButton.h"
#include "content/panels/DialogParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "content/ui/UISprites.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIFirstChargePanel.h"

#include <string>

namespace content {

namespace {
using engine::Color;
using engine::SceneObject;

const Color Gold{1.0f, 0.85f, 0.3f, 1.0f};

// Index 1 is the centre of the row and the slots stand 220 apart: index 0 lands at x -220, index 1
// at 0 and index 2 at 220. At 180 wide they leave gaps of 40.
void AddChargeItem(SceneObject& parent, int index)
{
    SceneObject* slot =
        AddRoundedImage(parent, "ChargeItem" + std::to_string(index), {180.0f, 180.0f},
                        {static_cast<float>(index - 1) * 220.0f, 0.0f}, Color{0.16f, 0.18f, 0.22f, 1.0f})
            ->GetSceneObject();
    auto* item = slot->AddComponent<game::ChargeItem>();
    item->_rewardImg = AddImage(*slot, "Icon", {128.0f, 128.0f});
    // The icon covers most of the slot, so it is kept out of pointer hits.
    item->_rewardImg->raycastTarget = false;
    item->_rewardCount = AddLabel(*slot, "Count", {80.0f, 44.0f}, "", 34, Gold);
    Place(item->_rewardCount->GetSceneObject(), {1.0f, 0.0f}, {-8.0f, 4.0f});
}
}  // namespace

// The first-charge gift: the gift gun over its name, three equipment pieces, and the claim button.
void RegisterFirstChargePanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIFirstChargePanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIFirstChargePanel>();
        SceneObject* body = AddDialogBody(root, {1100.0f, 860.0f}, "FIRST PURCHASE GIFT");
        Localise(*body, "Title", "1218");
        panel->_panel = body;
        SceneObject* picture = AddPlacedChild(*body, "Gun", {480.0f, 320.0f}, {0.0f, 170.0f});
        panel->_gunImg = picture->AddComponent<engine::RawImage>();
        panel->_gunImg->raycastTarget = false;
        panel->_gunName = AddTextChild(*body, "GunName", {800.0f, 60.0f}, {0.0f, 20.0f}, 48);
        SceneObject* pieces = AddPlacedChild(*body, "EquipParent", {700.0f, 180.0f}, {0.0f, -140.0f});
        // The bound is the panel's own limit, so the slots follow it, but AddChargeItem centres
        // the row for three: 2 * 220 + 180 = 620 of the 700 available.
        for (int i = 0; i < game::UIFirstChargePanel::MaxQueuedPieces; ++i)
            AddChargeItem(*pieces, i);
        panel->_equipParent = pieces;
        panel->btn_Get = Localise(
            AddButton(*body, "Get", {340.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "CLAIM", 48), "1260");
        Place(panel->btn_Get->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 40.0f});
        engine::Text* claimed = AddTextChild(*body, "Claimed", {600.0f, 100.0f}, {0.0f, -340.0f}, 44);
        claimed->text = "CLAIMED";
        Localise(claimed, "1289");
        claimed->color = Color{0.6f, 0.6f, 0.63f, 1.0f};
        panel->_claimed = claimed->GetSceneObject();
        // Hung on the root, not on the body, so the offset counts from the full panel and not from
        // the dialog's frame.
        AddCloseButton(root, *panel, {40.0f, -40.0f});
    });
}

}  // namespace content
