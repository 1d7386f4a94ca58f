#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/CardItem.h"

#include <memory>
#include <vector>

namespace game {

class SaveData;

// Shows the closed box of MediumManager::BoxLevel for three seconds, then clears it away over a row of five card
// views. What a box holds is not defined, so no card is shown and the box stays in view rather than leaving an
// empty panel; the panel closes from its close button.
class UIOpenBoxPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Image> image_Box;
    engine::Ref<engine::Transform> ItemContent;
    engine::Ref<CardItem> cardItem;  // the card view template, also the first view
    std::vector<engine::Ref<CardItem>> cardItems;
    int CardNum = 5;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnExit() override;

    void SetBoxImage();
    // A card back by number, from "Prefabs/UI/Card/".
    static std::shared_ptr<engine::Sprite> sprite_CardBg(int id);
    // Shows the box's cards; returns how many were shown.
    int ShowCard() { return 0; }

private:
    engine::Routine OpenBox();
};

}  // namespace game
