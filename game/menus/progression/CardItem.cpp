/*
 * Fills a reward card with a picture and an amount, then reveals it. Init serves the two
 * currencies and InitItem takes a reward item; both end in SetState.
 */
#include "game/menus/progression/CardItem.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "game/battle/GameManager.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/progression/RewardCardLook.h"

#include <string>

namespace game {

void CardItem::Init(CardEnum cardType, int count)
{
    const MediumManager* medium = MediumManager::Instance();
    GameManager* manager = GameManager::Instance();
    // Other kinds keep the present picture and record no position, but their count is still shown.
    if (cardType == CardEnum::MONEY) {
        manager->moneyEffectPosition = GetTransform()->GetPosition();
        if (image_Item) image_Item->sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, "Money3");
    } else if (cardType == CardEnum::BULLION) {
        manager->goldEffectPosition = GetTransform()->GetPosition();
        if (image_Item) image_Item->sprite = medium->GetUISprite(SpriteAtlasEnum::OtherAtlas, "Gold4");
    }
    cardNum = count;
    if (text_Num) text_Num->text = std::to_string(count);
    SetState();
}

void CardItem::InitItem(const RewardCardItem& card)
{
    if (image_Item) image_Item->sprite = RewardCardLook::ItemPicture(card);
    cardNum = card.Count;
    // A tattoo shows its ID in place of the count: ID 12 reads "#12", three of another item read
    // "x3". cardNum holds the count either way.
    if (text_Num)
        text_Num->text =
            card.Type == CardEnum::TATTO ? "#" + std::to_string(card.TottaID) : "x" + std::to_string(card.Count);
    SetState();
}

void CardItem::SetState()
{
    if (image_Item) image_Item->GetSceneObject()->SetActive(true);
    if (text_Num) text_Num->GetSceneObject()->SetActive(true);
    // Starts from the view's present scale, so the pop is visible only if the view was at another
    // size before.
    engine::TweenScale(GetTransform(), 1.0f, 0.25f);
}

}  // namespace game
