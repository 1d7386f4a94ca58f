/*
 * Builds the two children a tip is made of, a dark translucent image and a centred text, under a
 * root the caller supplies. Add the image first, since later children draw over earlier ones. Both
 * let clicks pass to what lies beneath.
 */
#include "content/panels/TipParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/mTextAdd.h"

namespace content {

engine::SceneObject* AddTipImage(engine::SceneObject& root, const std::string& name)
{
    engine::SceneObject* image = AddRectChild(root, name, engine::Vector2{600.0f, 80.0f});
    auto* graphic = image->AddComponent<engine::Image>();
    graphic->color = engine::Color{0.0f, 0.0f, 0.0f, 0.7f};
    graphic->raycastTarget = false;
    return image;
}

engine::SceneObject* AddTipText(engine::SceneObject& root)
{
    // Inside the 600 by 80 image this leaves a margin of 10 at the sides and 5 above and below.
    engine::SceneObject* text = AddRectChild(root, "Text", engine::Vector2{580.0f, 70.0f});
    auto* field = text->AddComponent<engine::Text>();
    field->fontSize = 32;
    field->alignment = engine::Text::TextAnchor::MiddleCenter;
    field->raycastTarget = false;
    text->AddComponent<game::mTextAdd>();
    return text;
}

}  // namespace content
