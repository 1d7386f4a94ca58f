/*
 * Fills one offer row with a sprite looked up by name and a text ending in the bonus suffix,
 * skipping a missing widget, and then shows the row.
 */
#include "game/menus/progression/PurchaseItem.h"

#include "engine/core/SceneObject.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/ShopRules.h"

namespace game {

void PurchaseItem::Init(const std::string& path, const std::string& content, int bei)
{
    if (engine::Image* icon = image_Icon.Get()) {
        icon->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::OtherAtlas, path);
        // The native size comes from the sprite, so the sprite is set first.
        icon->SetNativeSize();
    }
    if (text_Money) text_Money->text = content + ShopRules::BonusSuffix(bei);
    GetSceneObject()->SetActive(true);
}

}  // namespace game
