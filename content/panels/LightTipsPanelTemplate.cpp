/*
 * Registers a template with the panel component on the root and one tinted highlight image below
 * it, which the panel keeps as an object to switch.
 */
#include "content/ContentParts.h"
#include "content/panels/TipParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/LightTipsPanel.h"

namespace content {

void RegisterLightTipsPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/LightTipsPanel", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* panel = root.AddComponent<game::LightTipsPanel>();
        engine::SceneObject* highlight = AddTipImage(root, "TipsImg");
        // An alpha of 0.6 lets whatever lies under the highlight show through.
        highlight->GetComponent<engine::Image>()->color = engine::Color{1.0f, 0.85f, 0.2f, 0.6f};
        // Hidden until something asks for it.
        highlight->SetActive(false);
        panel->tipsImg = highlight;
    });
}

}  // namespace content
