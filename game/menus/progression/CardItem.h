#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/save/CardEnum.h"

namespace game {

class RewardCardItem;

// One card view of the reward panels: a picture and an amount, popping up when it turns over.
class CardItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Text> text_Num;
    engine::Ref<engine::Image> image_Item;
    int cardNum = 0;

    // A money or gold-bar card; its position is where the next fly-in of that currency starts.
    void Init(CardEnum cardType, int count);
    // An item card: the item's picture and count.
    void InitItem(const RewardCardItem& card);
    // Shows the picture and the amount and pops the view up to full size.
    void SetState();
};

}  // namespace game
