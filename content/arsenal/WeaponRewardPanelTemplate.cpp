#include "content/panels/CardViewParts.h"
#include "content/arsenal/ArsenalPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/menus/arsenal/UIWeaponRewardPanel.h"

namespace content {

namespace {
using engine::SceneObject;
}  // namespace

// The new-gun card: title, gun name, its 3D picture, four stat rows, and the receive or video button.
void RegisterWeaponRewardPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIWeaponRewardPanel", [](SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIWeaponRewardPanel>();
        const RewardDialogParts parts = AddRewardDialog(root);
        TakeRewardDialog(*panel, parts);
        panel->_titleText = parts.title;
        panel->btn_ShowAD = Localise(
            AddButton(*parts.card, "ShowAD", {320.0f, 90.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "WATCH", 44),
            "1348");
        Place(panel->btn_ShowAD->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 20.0f});
        // The gun's picture, between the hint and the stat rows.
        SceneObject* picture = AddRectChild(*parts.card, "WeaponImg", {400.0f, 200.0f});
        Place(picture, {0.5f, 0.5f}, {0.0f, 52.0f});
        panel->_weaponImg = picture->AddComponent<engine::RawImage>();
        panel->_weaponImg->raycastTarget = false;
    });
}

}  // namespace content
