/*
 * Registers a template with a rect and the panel component on the root, and one 96 by 96 image
 * below it whose object the panel keeps.
 */
#include "content/ContentParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/ui/UIJuHuaPanel.h"

namespace content {

void RegisterJuHuaPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIJuHuaPanel", [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto* panel = root.AddComponent<game::UIJuHuaPanel>();
        engine::SceneObject* spinner = AddRectChild(root, "JuHua", engine::Vector2{96.0f, 96.0f});
        // No sprite or colour is set, so the image keeps the engine's defaults.
        spinner->AddComponent<engine::Image>();
        panel->JuHua = spinner;
    });
}

}  // namespace content
