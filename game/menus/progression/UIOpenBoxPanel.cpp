/*
 * Every opening hides the card views, tops the row up to CardNum from the template and starts a
 * routine that shows the box picture and waits before it may clear it. The views are kept between
 * openings, so only the first one has to build them.
 */
#include "game/menus/progression/UIOpenBoxPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Texture.h"
#include "engine/render/RenderAssets.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/PanelLook.h"

#include <string>

namespace game {

void UIOpenBoxPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    if (!save) {
        save = &SaveData::Instance();
        // The template itself becomes view 0. This runs only while save is null, or each opening
        // would add the template again.
        cardItems.clear();
        cardItems.push_back(cardItem);
    }
    for (const engine::Ref<CardItem>& view : cardItems)
        if (CardItem* item = view.Get()) item->GetSceneObject()->SetActive(false);
    CardNum = 5;
    // With the template counted, the first opening makes four copies and later ones none. A
    // missing template or parent, or a failed copy, leaves a shorter row instead of an endless
    // loop.
    while (cardItem && ItemContent && static_cast<int>(cardItems.size()) < CardNum) {
        CardItem* view = engine::Instantiate(cardItem.Get(), ItemContent.Get());
        if (!view) break;
        cardItems.emplace_back(view);
        view->GetSceneObject()->SetActive(false);
    }
    StartRoutine(OpenBox());
}

engine::Routine UIOpenBoxPanel::OpenBox()
{
    SetBoxImage();
    co_await engine::WaitForSeconds(3.0f);
    // The box only clears away over cards it revealed: an empty row would leave nothing but the close button.
    if (ShowCard() > 0 && image_Box) image_Box->GetSceneObject()->SetActive(false);
}

void UIOpenBoxPanel::SetBoxImage()
{
    engine::Image* box = image_Box.Get();
    if (!box) return;
    const MediumManager* medium = MediumManager::Instance();
    box->sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, "Box" + std::to_string(medium->BoxLevel));
    // No box bought (the menu's own button) or a level without a picture: the first box stands in.
    if (!box->sprite) box->sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, "Box1");
    box->GetSceneObject()->SetActive(true);
}

// Number 7 loads "Prefabs/UI/Card/7"; a texture that can't be loaded gives a null sprite.
std::shared_ptr<engine::Sprite> UIOpenBoxPanel::sprite_CardBg(int id)
{
    const auto texture =
        AssetManager::LoadAssetsFormResource<engine::Texture2D>("Prefabs/UI/Card/" + std::to_string(id));
    return texture ? engine::Sprite::Create(texture) : nullptr;
}

void UIOpenBoxPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

}  // namespace game
