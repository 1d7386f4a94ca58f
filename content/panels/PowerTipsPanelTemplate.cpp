/*
 * Registers the builder of a 600 by 80 tip strip, made of an image and a text, and hands the text
 * to PowerTipsPanel through tipsText.
 */
#include "content/ContentParts.h"
#include "content/panels/TipParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/PowerTipsPanel.h"

namespace content {

void RegisterPowerTipsPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/PowerTipsPanel", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2{600.0f, 80.0f});
        auto* panel = root.AddComponent<game::PowerTipsPanel>();
        AddTipImage(root);
        panel->tipsText = AddTipText(root);
    });
}

}  // namespace content
