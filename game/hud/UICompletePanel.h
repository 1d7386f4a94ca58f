#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "game/framework/ui/UIBase.h"

#include <memory>

namespace game {

class BattleDataModel;
class RewardItem;

// The last panel of every battle: victory or defeat, the battle's kills, head shots and deaths added to the save,
// the money won queued as a card for the menu's reward panel (twice as much after a video), and the way back to
// the menu.
class UICompletePanel : public UIBase
{
public:
    using ObjectRef = engine::Ref<engine::SceneObject>;

    engine::Ref<engine::CanvasGroup> canvasGroup;
    std::shared_ptr<BattleDataModel> battleData;
    ObjectRef _Win, _Fail;
    ObjectRef _winText, _failText;
    engine::Ref<engine::Image> _bg;
    std::shared_ptr<engine::Sprite> _winSPrite, _failSprite;
    ObjectRef _MonryNume;
    ObjectRef _GetBtn;  // its child "Text" is the label
    ObjectRef _DoubleBtn;
    engine::Ref<RewardItem> _moneyRewardItem;
    ObjectRef _rewardEffect, _winEffect, _failEffect;
    int _moneyCount = 0;

    static constexpr int DoubleRewardAds = 5;  // the rewarded-video purpose code of this panel

    void OnEnter() override;
    void OnExit() override;
    void Get();
    void Double();
    void GetDoubleReward();
    void SetMyMatchData();

    // Kills × rank level × 50, twice that for the most valuable player.
    static int MoneyReward(int kills, int rankLevel, bool mvp);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine SetDataAtEndOfFrame();
    void AddBattleTotals();
    // Header, background, effects and buttons of a victory or a defeat.
    void ShowOutcome(bool win);
    void ShowWin();
    void ShowFail();
    void PlaceGetButton(float x, const char* textKey);
    void PopIn(const ObjectRef& title);
    void QueueMoneyAndLeave(int money);

    bool totalsAdded = false;  // the save gets the battle's counters once, however often the panel opens
    bool leaving = false;      // the money card is queued once
    bool resultShown = false;  // a win or a defeat is on the panel (set at the end of the frame it opens in)
};

}  // namespace game
