/*
 * Registers a template that starts from the common reward dialog and adds three pictures to its
 * card. The dialog's parts are built first and handed to the panel, since the card and the title
 * used afterwards come from them.
 */
#include "content/panels/CardViewParts.h"
#include "content/panels/MenuPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/progression/UILevelRewardPanel.h"

namespace content {

// The level-up gift: the reward dialog's card with the skill's icon over its name and its four stats.
void RegisterLevelRewardPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UILevelRewardPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UILevelRewardPanel>();
        const RewardDialogParts parts = AddRewardDialog(root);
        TakeRewardDialog(*panel, parts);
        // The dialog has already made the title, so only its key is set here.
        parts.title->m_key = "1351";
        panel->_skillImg = AddImage(*parts.card, "SkillImg", {128.0f, 128.0f});
        Place(panel->_skillImg->GetSceneObject(), {0.0f, 1.0f}, {60.0f, -110.0f});
        panel->_weaponImg = AddImage(*parts.card, "WeaponImg", {256.0f, 128.0f})->GetSceneObject();
        // The skill, weapon and box pictures share one top left corner and all start active here.
        // They are alternatives: two left showing would overlap, the weapon being twice as wide as
        // the others.
        Place(panel->_weaponImg.Get(), {0.0f, 1.0f}, {60.0f, -110.0f});
        panel->_boxImg =
            AddImage(*parts.card, "BoxImg", {128.0f, 128.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "Box1"))
                ->GetSceneObject();
        Place(panel->_boxImg.Get(), {0.0f, 1.0f}, {60.0f, -110.0f});
    });
}

}  // namespace content
