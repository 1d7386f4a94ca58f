/*
 * Builds the common dialog frame, a backdrop with an opaque body on top, and hands back the body
 * for the caller's content.
 */
#include "content/panels/DialogParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace content {

engine::SceneObject* AddDialogBody(engine::SceneObject& root, engine::Vector2 size, std::string_view title)
{
    AddBackdrop(root, engine::Color{0.0f, 0.0f, 0.0f, 0.75f});
    engine::SceneObject* body = AddImage(root, "Panel", size, engine::Color::White(), DialogFace())->GetSceneObject();
    if (title.empty()) return body;
    // Leaves 100 units free on each side: a body 900 wide gets a title 700 wide.
    engine::Text* label = AddLabel(*body, "Title", {size.x - 200.0f, 80.0f}, title, 56, {1.0f, 0.85f, 0.3f, 1.0f});
    Place(label->GetSceneObject(), {0.5f, 1.0f}, {0.0f, -24.0f});
    return body;
}

std::shared_ptr<engine::Sprite> DialogFace() { return AtlasSprite("OtherAtlas", "DialogDark"); }

}  // namespace content
