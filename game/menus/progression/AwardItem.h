#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/save/RewardCardItem.h"

#include <memory>

namespace game {

class PaintItem;
class UIRotatePanel;

// One prize of the lucky wheel: a sector of the wheel, or one of the extra prizes that refill a won sector.
class AwardItem : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _rewardImg;
    engine::Ref<PaintItem> _tattoItem;  // the tattoo sample, shown in place of the icon for a tattoo prize
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Debris;                     // the amount
    engine::Ref<engine::SceneObject> _Icon;                    // card-piece marker
    engine::Ref<engine::Image> _Reward;                        // card background, hidden while the sector is empty
    engine::Ref<engine::Button> btn_Choose;                    // pick button of an extra prize
    engine::Ref<engine::ParticleSystem> RefreshSpecialEffect;  // plays when an extra prize is drawn anew
    engine::Ref<UIRotatePanel> _uiRotate;
    float _InitSize = 100.0f;  // icon width

    int _index = 0;
    bool isConceal = false;  // the sector has been won and waits for a new prize
    bool isLucency = false;  // the extra prize can be picked
    std::shared_ptr<RewardCardItem> _rewardCardItem;

    // Shows the prize at this index.
    void Init(int index, std::shared_ptr<RewardCardItem> card);
    // Hands the prize to the reward-card panel.
    void OpenCard();
    // Empty: hides the background; otherwise shows the card.
    void ConcealSprite(const std::shared_ptr<RewardCardItem>& card);
    // Picks an extra prize.
    void GetClick();

protected:
    void Start() override;
};

}  // namespace game
