/*
 * Registers the builder of a tip panel: a 600 by 80 root, its background and its text.
 */
#include "content/ContentParts.h"
#include "content/panels/TipParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/TipsPanel.h"

namespace content {

void RegisterTipsPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/TipsPanel", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta(engine::Vector2{600.0f, 80.0f});
        auto* panel = root.AddComponent<game::TipsPanel>();
        // Comes before the text so that it draws behind it.
        AddTipImage(root);
        panel->tipsText = AddTipText(root);
    });
}

}  // namespace content
