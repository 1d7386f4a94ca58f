/*
 * Runs the battle-royale lobby, where a match counter leads to the battle and collected cards go
 * to the reward panel. StartClick turns chicken mode on or cancels it, and the
 * StartToChickenModeMatch event then drives StartCounter, whose two chained tweens end in
 * BattleEntry::Start. CollectClick or the CollectChickenEquip event leads to HandOver, which moves
 * the saved bag over in batches. IsChickenMode and the counter tween must be dropped together, as
 * Refresh and the cancel branch do, or a cancelled match could go on counting.
 */
#include "game/menus/progression/UIChickenPanel.h"

#include "engine/core/DateTime.h"
#include "engine/tween/TweenTo.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ChildComponents.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/ShowObject.h"
#include "game/framework/ui/UIManager.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

void UIChickenPanel::Start() { SetUp(); }

// Called from both Start and OnEnter, whichever comes first. The setUp guard keeps clicks and
// listeners from being bound twice.
void UIChickenPanel::SetUp()
{
    if (setUp) return;
    setUp = true;
    BindClick(btn_Chalange, this, std::mem_fn(&UIChickenPanel::StartClick));
    BindClick(btn_Collect, this, std::mem_fn(&UIChickenPanel::CollectClick));
    ShowObject(_adIcon, !MediumManager::Instance()->isFirstCollectChickenEquip);
    _startLook.Take(btn_Chalange.Get());
    _equipList = ChildrenWith<TakeUpEquipItem>(_equipListParent);
    EventCenter::AddListener(EventTypeEnum::StartToChickenModeMatch, CallBack<>(this, &UIChickenPanel::StartCounter));
    EventCenter::AddListener(EventTypeEnum::CollectChickenEquip, CallBack<>(this, &UIChickenPanel::HandOver));
    listening = true;
}

void UIChickenPanel::OnDestroy()
{
    StopCounter();
    // A panel destroyed before SetUp ran has added no listeners. The two removals name the same
    // object and methods as SetUp, so a change to one list needs the same change in the other.
    if (!listening) return;
    EventCenter::RemoveListener(EventTypeEnum::StartToChickenModeMatch,
                                CallBack<>(this, &UIChickenPanel::StartCounter));
    EventCenter::RemoveListener(EventTypeEnum::CollectChickenEquip, CallBack<>(this, &UIChickenPanel::HandOver));
}

void UIChickenPanel::OnEnter()
{
    GetSceneObject()->SetActive(true);
    PanelLook::Show(*this, canvasGroup);
    SetUp();
    // Refresh is put off by one frame, but SetUp has already run, so _equipList is filled by then.
    StartRoutine(RefreshNextFrame());
}

void UIChickenPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

engine::Routine UIChickenPanel::RefreshNextFrame()
{
    co_await engine::NextFrame();
    Refresh();
}

void UIChickenPanel::Refresh()
{
    GameManager* game = GameManager::Instance();
    game->IsChickenMode = false;  // a matching started earlier is forgotten
    StopCounter();
    _startLook.Show(false);
    if (Message* card = _playerMessage.Get()) card->Init(*game->MakePlayerRecord(SaveData::Instance().RankPoint));
    const auto& bag = SaveData::Instance().CollectEquipList;
    const std::size_t cards = bag ? bag->size() : 0;
    // Slots past the end of the bag, and slots whose entry is null, are hidden. Cards beyond the
    // number of slots stay in the bag unseen and are still handed over later.
    for (std::size_t i = 0; i < _equipList.size(); ++i)
        if (TakeUpEquipItem* slot = _equipList[i].Get()) {
            if (i < cards && (*bag)[i])
                slot->ShowEquip(*(*bag)[i]);
            else
                slot->HideEquip();
        }
    ShowCount(0);
}

// Text, bar and matchCount change together here: 80 gives "[80/100]" and a fill of 0.8. The
// counter tweens read matchCount back as their current value.
void UIChickenPanel::ShowCount(int count)
{
    matchCount = count;
    if (engine::Text* text = text_PlayerMatch.Get()) text->text = "[" + std::to_string(count) + "/100]";
    if (engine::Image* fill = img_MatchSlider.Get()) fill->fillAmount = static_cast<float>(count) / 100.0f;
}

void UIChickenPanel::StopCounter()
{
    if (counter.IsActive()) counter.Kill();
}

void UIChickenPanel::StartClick()
{
    GameManager* game = GameManager::Instance();
    if (game->IsChickenMode) {
        // A matching the button shows as cancelled must not go on into the battle.
        game->IsChickenMode = false;
        StopCounter();
        EventCenter::Broadcast<>(EventTypeEnum::CancelMatch);
        _startLook.Show(false);
        ShowCount(0);
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::click);
    // The count does not begin here. It waits for StartToChickenModeMatch, while the tips panel is
    // up.
    game->ChickenModeStart();
    UIManager::Instance()->PushTips(UIPanelType::FightTipsPanel, nullptr, false);
}

void UIChickenPanel::StartCounter()
{
    _startLook.Show(true);
    // An event that comes twice restarts the count: the old tween is killed and matchCount is back
    // at 0 before the new tween reads it.
    StopCounter();
    ShowCount(0);
    const engine::Ref<UIChickenPanel> self(this);
    const auto write = [self](int value) {
        if (UIChickenPanel* panel = self.Get()) panel->ShowCount(value);
    };
    const auto read = [self] { return self ? self->matchCount : 0; };
    // The count eases from 0 to 80 in 3 s, then runs evenly from 80 to 100 in 2 s, so a full match
    // takes about five seconds.
    counter =
        engine::TweenTo<int>(this, read, write, 80, 3.0f)
            .SetEase(engine::Ease::InOutCirc)
            .OnComplete([self, read, write] {
                UIChickenPanel* panel = self.Get();
                if (!panel) return;
                // The second tween takes the place of the first in counter, so StopCounter kills
                // whichever stage is running.
                panel->counter =
                    engine::TweenTo<int>(panel, read, write, 100, 2.0f).SetEase(engine::Ease::Linear).OnComplete([] {
                        // The matchmaking is full: the battle royale begins.
                        if (GameManager::Instance()->IsChickenMode)
                            BattleEntry::Start(
                                BattleEntry::Request{GameEnum::CHICKEN_MODE, false, std::nullopt, std::nullopt});
                    });
            });
}

void UIChickenPanel::CollectClick()
{
    const auto& bag = SaveData::Instance().CollectEquipList;
    // An empty bag returns before anything else, so a click with nothing to collect neither uses
    // up the free hand-over nor opens a video.
    if (!bag || bag->empty()) return;
    MediumManager* medium = MediumManager::Instance();
    // On the video path nothing is handed over here; HandOver also listens for CollectChickenEquip
    // and does its work when that event comes.
    if (!medium->isFirstCollectChickenEquip) {
        medium->WhitchAds = 3;
        medium->ShowVideo();
        return;
    }
    HandOver();
    // The free turn is spent and its time saved, and the ad icon then shows that the next
    // hand-over goes through a video.
    medium->isFirstCollectChickenEquip = false;
    SaveData::Instance().CollectDateTime = engine::DateTime::Now();
    ShowObject(_adIcon, true);
}

void UIChickenPanel::HandOver()
{
    for (const engine::Ref<TakeUpEquipItem>& slot : _equipList)
        if (TakeUpEquipItem* item = slot.Get()) item->HideEquip();
    StartRoutine(HandOverInBatches());
}

// Moves up to BatchSize cards from the front of the bag to the end of RewardCardList, then opens
// the reward panel. The cards are copied before they are erased, and they are queued before the
// panel is pushed so that it can find them.
void UIChickenPanel::QueueBatch()
{
    auto& bag = SaveData::Instance().CollectEquipList;
    MediumManager* medium = MediumManager::Instance();
    const std::size_t count = std::min<std::size_t>(bag ? bag->size() : 0, BatchSize);
    if (count == 0) return;
    medium->RewardCardList.insert(medium->RewardCardList.end(), bag->begin(), bag->begin() + count);
    bag->erase(bag->begin(), bag->begin() + count);
    medium->isJustOpenCard = false;
    medium->isRewardShowOpen = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
}

// A bag of 23 cards goes out as 10, 10 and 3. bag is a reference into the save, so the loop
// condition sees what QueueBatch erased. Between batches it waits one second and then until
// isOpenRewardPanel is false, which keeps one batch from being pushed over another.
engine::Routine UIChickenPanel::HandOverInBatches()
{
    MediumManager* medium = MediumManager::Instance();
    const auto& bag = SaveData::Instance().CollectEquipList;
    QueueBatch();
    while (bag && !bag->empty()) {
        co_await engine::WaitForSeconds(1.0f);
        const auto closed = [medium] { return !medium->isOpenRewardPanel; };
        co_await engine::WaitUntil(closed);
        QueueBatch();
    }
}

}  // namespace game
