#pragma once
#include "engine/core/DateTime.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"

#include <memory>
#include <vector>

namespace game {

class PlayerItem;
class SportPlayerInfo;

// The scoreboard of the battles with two sides. Three uses of one panel, told apart on each entry: a look at the
// scores, the dead player's revive countdown (with a button that revives at once), and the end of the match, whose
// short countdown leads to the result panel. It also names the most valuable player.
class UIMutilInfoPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::SceneObject> _maskBG;  // a tap closes a look at the scores
    engine::Ref<engine::Transform> _bluePlayerParent;
    engine::Ref<engine::Transform> _redPlayerParent;
    std::vector<engine::Ref<PlayerItem>> _bluePlayerItemList;
    std::vector<engine::Ref<PlayerItem>> _redPlayerItemList;
    engine::Ref<engine::Text> _blueTotalScore;
    engine::Ref<engine::Text> _redTotalScore;
    engine::Ref<engine::SceneObject> _blueSlider;
    engine::Ref<engine::SceneObject> _redSlider;
    engine::Ref<engine::Image> _playerItem;  // the player's highlight
    engine::Ref<engine::SceneObject> _killedItem;
    engine::Ref<engine::Image> _buleIcon;
    engine::Ref<engine::Image> _redIcon;
    engine::Ref<engine::Text> _reviveText;
    engine::Ref<engine::Button> _reviveNow;
    engine::Ref<engine::Image> img_reviveAD;
    engine::Ref<engine::Text> txt_reviveText;
    engine::DateTime _lastCloseTime;
    engine::RoutineHandle _timeDownRoutine;
    int reviveADCount = 5;  // revives are free while the battles played do not exceed it

    void OnEnter() override;
    void OnExit() override;
    void FreshMutilInfo();
    // Blue row index, or 10 + red row index; the earlier row wins a tie, and blue wins a tie between the sides.
    int GetBestIndex();
    void ReviveNow();
    engine::Routine TimeDown(int initTime, bool isFinished);

    // The best of the first five entries by score; the earlier entry wins a tie.
    static int BestOf(const std::vector<std::shared_ptr<SportPlayerInfo>>& side);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine EnterAtEndOfFrame();
    engine::Routine EndWhenTheMatchEnds();
    engine::Routine ReviveAfterAd();
    void StartEndCountdown(int from);
    void MaskClick(engine::SceneObject* mask);
    void FreshOneOnOne();
    void FreshTeams();
    void FreshKilledBy();
    void FreshTotals();
    void Revive();
};

}  // namespace game
