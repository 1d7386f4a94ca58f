#include "content/panels/MenuPanels.h"
#include "content/panels/CardViewParts.h"
#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/progression/UIOpenBoxPanel.h"

#include <string>

namespace content {

// The box-opening panel: the closed box over a row of five card views, and a close button.
void RegisterOpenBoxPanel()
{
    engine::TemplateRegistry::Register("Prefabs/UI/Panel/UIOpenBoxPanel", [](engine::SceneObject& root) {
        FillParent(root);
        auto* panel = root.AddComponent<game::UIOpenBoxPanel>();
        AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.7f});
        engine::SceneObject* row = AddRectChild(root, "ItemContent", {1300.0f, 320.0f});
        row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 40.0f;
        panel->ItemContent = row->GetTransform();
        panel->cardItem = AddCardView(*row, "CardItem");  // the panel copies it for every card
        panel->image_Box = AddImage(root, "Box", {300.0f, 300.0f});
        engine::Button* close = Localise(
            AddButton(root, "Close", {300.0f, 100.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "CLOSE", 44), "1243");
        // Above the menu's tab bar (130 high), not on it.
        Place(close->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 170.0f});
        const engine::Ref<game::UIOpenBoxPanel> self(panel);
        close->onClick.AddListener([self] {
            if (game::UIOpenBoxPanel* box = self.Get()) box->ClosePanel();
        });
    });
}

}  // namespace content
