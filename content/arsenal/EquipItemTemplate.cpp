#include "content/arsenal/GearPanels.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/menus/arsenal/EquipItem.h"

namespace content {

// The equipment and attachment card: a square icon over a strip holding the stat label. Nothing on it takes the
// pointer, so presses reach the cell or slot that holds it.
void RegisterEquipItem()
{
    engine::TemplateRegistry::Register(EquipItemPath, [](engine::SceneObject& root) {
        root.AddComponent<engine::RectTransform>()->SetSizeDelta({150.0f, 150.0f});
        auto* card = root.AddComponent<game::EquipItem>();
        engine::Image* icon = AddImage(root, "Icon", {110.0f, 110.0f});
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        card->image_Equip = icon;
        engine::Image* strip = AddImage(root, "PropBg", {150.0f, 40.0f}, engine::Color{0.0f, 0.0f, 0.0f, 0.6f});
        strip->raycastTarget = false;
        Place(strip->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 0.0f});
        engine::Text* label = AddLabel(*strip->GetSceneObject(), "PropText", {150.0f, 40.0f}, "", 28);
        card->_propText = label;
    });
}

}  // namespace content
