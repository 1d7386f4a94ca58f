/*
 * Adds the BACK button shared by the panels and ties its click to the panel's ClosePanel.
 */
#include "content/panels/CloseButton.h"

#include "content/ui/Layout.h"
#include "engine/core/Ref.h"

namespace content {

engine::Button* AddCloseButton(engine::SceneObject& root, game::UIBase& panel, engine::Vector2 offset)
{
    engine::Button* back =
        Localise(AddButton(root, "Back", {240.0f, 86.0f}, AtlasSprite("OtherAtlas", "BtnBlue"), "BACK", 40), "1242");
    Place(back->GetSceneObject(), {0.0f, 1.0f}, offset);
    // The listener keeps a Ref, not the reference, so a click after the panel is gone does
    // nothing.
    const engine::Ref<game::UIBase> self(&panel);
    back->onClick.AddListener([self] {
        if (game::UIBase* owner = self.Get()) owner->ClosePanel();
    });
    return back;
}

}  // namespace content
