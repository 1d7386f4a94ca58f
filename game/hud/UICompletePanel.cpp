/*
 * Shows a battle's result, books its counts and reward, and leaves the scene. OnEnter shows the
 * outcome at once and starts a routine that, at the end of the frame, adds the totals and runs
 * ShowWin or ShowFail. The player then leaves through Get, or through the GetDoubleCompletedReward
 * event with twice the money. Two flags guard this: resultShown holds Get back until the result is
 * booked, and leaving lets just one of the two ways out go ahead.
 */
#include "game/hud/UICompletePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/RewardItem.h"
#include "game/hud/StageEndReport.h"
#include "game/hud/StageMissionRecord.h"

#include <functional>

namespace game {

namespace {

void SetShown(const UICompletePanel::ObjectRef& object, bool shown)
{
    if (object) object->SetActive(shown);
}

void GrowIn(const UICompletePanel::ObjectRef& object)
{
    if (!object) return;
    // Shrunk in the same call that starts the tween, so the object is not seen at full size first.
    object->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    engine::TweenScale(object->GetTransform(), 1.0f, 0.8f);
}

void BindButton(const UICompletePanel::ObjectRef& button, UICompletePanel* panel, void (UICompletePanel::*action)())
{
    if (button)
        BindClick(engine::Ref<engine::Button>(button->GetComponent<engine::Button>()), panel, std::mem_fn(action));
}

}  // namespace

int UICompletePanel::MoneyReward(int kills, int rankLevel, bool mvp)
{
    // 5 kills at rank level 3 give 5 * 3 * 50 = 750, or 1500 as MVP; a win without kills pays
    // nothing.
    const int money = kills * rankLevel * 50;
    return mvp ? money * 2 : money;
}

void UICompletePanel::Start()
{
    BindButton(_GetBtn, this, &UICompletePanel::Get);
    BindButton(_DoubleBtn, this, &UICompletePanel::Double);
    EventCenter::AddListener(EventTypeEnum::GetDoubleCompletedReward,
                             CallBack<>(this, &UICompletePanel::GetDoubleReward));
}

void UICompletePanel::OnDestroy()
{
    // Must name the same object and method as the listener added in Start, so that no call into a
    // destroyed panel remains.
    EventCenter::RemoveListener(EventTypeEnum::GetDoubleCompletedReward,
                                CallBack<>(this, &UICompletePanel::GetDoubleReward));
}

void UICompletePanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    // Clear on its first frame, so that it fades in instead of popping up.
    canvasGroup->alpha = 0.0f;
    engine::TweenFade(canvasGroup.Get(), 1.0f, 0.3f);
    _moneyCount = 0;
    // Closes Get again until SetMyMatchData has run for this opening.
    resultShown = false;
    InitGameManager* controller = InitGameManager::Instance();
    // Without a controller a new model stands in, so that the counters can still be read.
    battleData = controller ? controller->battleData : std::make_shared<BattleDataModel>();
    // The outcome is known when the panel opens; only the battle's counters wait for the end of the frame.
    ShowOutcome(GameManager::Instance()->IsWin);
    GrowIn(_GetBtn);
    GrowIn(_DoubleBtn);
    StartRoutine(SetDataAtEndOfFrame());
}

engine::Routine UICompletePanel::SetDataAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame();
    SetMyMatchData();
}

void UICompletePanel::SetMyMatchData()
{
    AddBattleTotals();
    if (GameManager::Instance()->IsWin)
        ShowWin();
    else
        ShowFail();
    // Set last, because it opens Get, which pays out the _moneyCount worked out by ShowWin.
    resultShown = true;
}

void UICompletePanel::AddBattleTotals()
{
    // OnEnter does not reset this flag, so opening the same panel again does not add the battle to
    // the save twice.
    if (totalsAdded) return;
    totalsAdded = true;
    SaveData& save = SaveData::Instance();
    save.KillCount += battleData->GetPlayerKIllCount();
    save.HeadShotCount += battleData->GetHeadShotCount();
    save.DeathCount += battleData->GetPlayerDeathCount();
}

void UICompletePanel::PopIn(const ObjectRef& title)
{
    if (!title) return;
    title->GetTransform()->SetLocalScale(engine::Vector3::Zero());
    // With the delay the title reaches full size 0.75 s after the call.
    engine::TweenScale(title->GetTransform(), 1.0f, 0.25f).SetDelay(0.5f);
}

void UICompletePanel::PlaceGetButton(float x, const char* textKey)
{
    if (!_GetBtn) return;
    _GetBtn->GetTransform()->SetLocalPosition({x, -216.7f, 0.0f});
    // A key without a local text is shown as it is, for example "1016".
    if (engine::Transform* label = _GetBtn->GetTransform()->Find("Text"))
        if (auto* text = label->GetSceneObject()->GetComponent<engine::Text>())
            text->text = MediumManager::Instance()->GetLocalText(textKey).value_or(textKey);
}

void UICompletePanel::ShowOutcome(bool win)
{
    SetShown(_winEffect, win);
    SetShown(_failEffect, !win);
    SetShown(_Win, win);
    SetShown(_Fail, !win);
    PopIn(win ? _winText : _failText);
    // On a win the button moves left to make room for the double button; on a defeat it stands
    // alone at 0.
    if (win)
        PlaceGetButton(-250.0f, "1016");
    else
        PlaceGetButton(0.0f, "1168");
    SetShown(_DoubleBtn, win);
    if (_bg) _bg->sprite = win ? _winSPrite : _failSprite;
    SetShown(_MonryNume, win);
}

void UICompletePanel::ShowWin()
{
    AudioManager::Instance()->PlaySound(AudioType::complete);
    const InitGameManager* controller = InitGameManager::Instance();
    _moneyCount =
        MoneyReward(battleData->GetPlayerKIllCount(), SaveData::Instance().RankLevel, controller && controller->isMvp);
    if (_moneyRewardItem) _moneyRewardItem->Init(_moneyCount, _rewardEffect.Get(), 0.8f);
    GameManager* game = GameManager::Instance();
    SaveData& save = SaveData::Instance();
    game->PendingBattleMoney = _moneyCount;
    if (!game->IsTeachLevel) {
        game->RankAddPoint = 10;
        // A negative count first goes back to 0 and rises only with the next win: -3 becomes 0, 0
        // becomes 1, 4 becomes 5.
        save.StreakCount = save.StreakCount < 0 ? 0 : save.StreakCount + 1;
    }
    // Zombie mode also records the selected mission; 50 of 100 health left is a share of 0.5 and
    // so 2 stars.
    if (save.GameEnum == int(GameEnum::ZOMBIE_MODE)) {
        const MediumManager* medium = MediumManager::Instance();
        StageMissionRecord::RecordWin(
            medium->SelectStageID, medium->SelectMissionID,
            StageMissionRecord::Stars(battleData->GetPlayerHp(), battleData->GetPlayerPropValue().health));
    }
    StageEndReport::Send(StageEndReport::Outcome::Victory);
}

void UICompletePanel::ShowFail()
{
    AudioManager::Instance()->PlaySound(AudioType::complete);
    // A defeat during a tournament puts the player out; the bracket settles it back in the menu.
    GameManager* game = GameManager::Instance();
    // Outside a tournament this writes false, which also clears an earlier true.
    game->IsFinished = game->IsMatching;
    StageEndReport::Send(StageEndReport::Outcome::Defeat);
}

void UICompletePanel::QueueMoneyAndLeave(int money)
{
    // Set first, so that from here on both Get and GetDoubleReward return at once and the money is
    // queued only once.
    leaving = true;
    GameManager::Instance()->QueueBattleMoney(money);
    UIManager::Instance()->LoadScene("界面");
    // Cleared only on leaving, since ShowWin and the stage_end event read the tutorial flag
    // before.
    GameManager::Instance()->IsTeachLevel = false;
}

void UICompletePanel::Get()
{
    // A tap in the frame the panel opens in comes before the result: it would leave a win as a defeat, unpaid.
    if (leaving || !resultShown) return;
    // The _Win object that ShowOutcome turned on marks a win; a defeat goes on below and leaves
    // without queuing money.
    if (_Win && _Win->IsActiveSelf()) {
        engine::Log::Info("返回主界面");
        MediumManager::Instance()->ShowInterstitial();
        QueueMoneyAndLeave(_moneyCount);
        return;
    }
    leaving = true;
    MediumManager::Instance()->ShowInterstitial();
    UIManager::Instance()->LoadScene("界面");
    GameManager::Instance()->IsTeachLevel = false;
}

void UICompletePanel::Double()
{
    // No money is queued here: that waits for the event handled by GetDoubleReward. The kind of ad
    // is set first, so that it is in place when the video is requested.
    MediumManager::Instance()->WhitchAds = DoubleRewardAds;
    MediumManager::Instance()->ShowVideo();
}

void UICompletePanel::GetDoubleReward()
{
    if (leaving) return;
    engine::Log::Error("返回主界面");
    // This doubling comes on top of the MVP one: a base of 750 is 1500 as MVP and 3000 here.
    QueueMoneyAndLeave(_moneyCount * 2);
}

void UICompletePanel::OnExit()
{
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    GetSceneObject()->SetActive(false);
}

}  // namespace game
