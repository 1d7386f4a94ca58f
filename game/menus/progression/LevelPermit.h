#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/save/RewardCardItem.h"

#include <memory>

namespace game {

class PaintItem;

// One row of the level pass: the level's free and premium rewards with their claim buttons. A row is locked
// while the player's level is below it; the premium track opens with the pass's offer.
class LevelPermit : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> _freeReward;
    engine::Ref<engine::Image> _highReward;
    engine::Ref<engine::SceneObject> _freeButtonOpen;
    engine::Ref<engine::SceneObject> _highButtonOpen;
    engine::Ref<engine::SceneObject> _freeButtonClose;
    engine::Ref<engine::SceneObject> _highButtonClose;
    engine::Ref<engine::Text> _levelUP;
    engine::Ref<engine::Text> _levelDown;
    engine::Ref<engine::Image> _exp;
    engine::Ref<engine::Text> _freeCountText;
    engine::Ref<engine::Text> _highCountText;
    engine::Ref<engine::SceneObject> _freeCardImg;
    engine::Ref<engine::SceneObject> _highCardImg;
    engine::Ref<engine::SceneObject> _adIcon;
    engine::Ref<PaintItem> _tattoItem;  // the tattoo sample, shown in place of _highReward for a tattoo card

    int _levelID = 0;
    std::shared_ptr<RewardCardItem> _rewardF;
    std::shared_ptr<RewardCardItem> _rewardH;
    int _tattoID = 0;
    CardEnum _cardType = CardEnum::TATTO;

    // Binds the two claim buttons (once per view).
    void Init();
    // Shows row index + 1, making and storing its rewards when it is unlocked.
    void Fresh(int index);
    // Shows tattoo `tID` (a random one for -1) on the sample in place of the premium icon.
    void InitTatto(CardEnum cardType, int tID);
    void FreeButtonClick();
    void HighButtonClick();

private:
    struct Track
    {
        engine::Image* icon;
        engine::Text* count;
        engine::SceneObject* cardFrame;
        bool premium;
    };
    void ShowLocked();
    void HideTattoo();
    void ShowClaimState(engine::SceneObject* open, engine::SceneObject* close, bool claimable);
    void ShowCard(const RewardCardItem& card, const Track& track);
    bool Claimable(bool premium) const;
    void MarkClaimed(bool premium);
    void QueueCard(const std::shared_ptr<RewardCardItem>& card);
};

}  // namespace game
