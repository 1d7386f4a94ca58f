#include "content/panels/CardViewParts.h"

#include "content/ui/Layout.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "game/menus/progression/CardItem.h"

namespace content {

game::CardItem* AddCardView(engine::SceneObject& parent, const std::string& name)
{
    engine::SceneObject* face =
        AddImage(parent, name, {220.0f, 300.0f}, engine::Color::White(), AtlasSprite("OtherAtlas", "CardFace"))
            ->GetSceneObject();
    auto* card = face->AddComponent<game::CardItem>();
    card->image_Item = AddImage(*face, "Item", {160.0f, 160.0f});
    card->image_Item->preserveAspect = true;
    Place(card->image_Item->GetSceneObject(), {0.5f, 0.5f}, {0.0f, 30.0f});
    card->text_Num = AddLabel(*face, "Num", {200.0f, 60.0f}, "", 44, {1.0f, 0.85f, 0.3f, 1.0f});
    Place(card->text_Num->GetSceneObject(), {0.5f, 0.0f}, {0.0f, 24.0f});
    return card;
}

}  // namespace content
