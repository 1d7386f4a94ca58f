/*
 * Builds the dialog that asks the player to confirm leaving a battle, and registers the builder
 * under the panel's prefab path. The builder dims the screen, lays out a centred box with a title,
 * a warning and two buttons, and stores both buttons on the UIQuitTipsPanel component of the root.
 */
#include "content/hud/HudContent.h"
#include "content/hud/HudParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/UIQuitTipsPanel.h"

namespace content {

namespace {

void BuildQuitTipsPanel(engine::SceneObject& root)
{
    FillParent(root);
    auto* panel = root.AddComponent<game::UIQuitTipsPanel>();
    AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
    engine::SceneObject* dialog = HudParts::Box(root, "Dialog", {900.0f, 460.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, 0.95f);
    Localise(
        HudParts::Label(*dialog, "Title", {820.0f, 80.0f}, {0.0f, 140.0f}, "LEAVE THE BATTLE?", 56, HudParts::Gold),
        "1238");
    Localise(HudParts::Label(*dialog, "Text", {820.0f, 120.0f}, {0.0f, 30.0f}, "This battle will not count.", 40),
             "1335");
    panel->_yesBtn = Localise(
        AddButton(*dialog, "Yes", {320.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnYellow"), "LEAVE", 46), "1290");
    // Both buttons hang from the bottom centre of the box, 190 units to either side. At 320 wide,
    // that leaves 60 units between them.
    Place(panel->_yesBtn->GetSceneObject(), {0.5f, 0.0f}, {-190.0f, 50.0f});
    panel->_noBtn = Localise(
        AddButton(*dialog, "No", {320.0f, 110.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "FIGHT ON", 46), "1291");
    Place(panel->_noBtn->GetSceneObject(), {0.5f, 0.0f}, {190.0f, 50.0f});
}

}  // namespace

void RegisterQuitTipsPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIQuitTipsPanel", BuildQuitTipsPanel);
}

}  // namespace content
