/*
 * Lets the player choose a stage and mission, shows what that mission has earned, and starts its
 * battle. The selection lives in MediumManager, and two events tell the panel to read it again. A
 * stage refresh goes through FreshMissionPanel, which picks a mission and then calls
 * FreshMissionInfo; a mission refresh runs FreshMissionInfo alone. FreshMissionInfo also passes
 * the mission's number on to GameManager, and StartBtnClick works the same number out again for
 * the battle request.
 */
#include "game/menus/progression/UIStagePanel.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingListItem.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ChildComponents.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/progression/StageItem.h"
#include "game/services/AnalyticsEventManager.h"

#include <functional>
#include <string>

namespace game {

namespace {
// Entry `n - 1` of a per-mission save list, padding it with `blank` as far as needed.
template <class T>
T& MissionEntry(SaveList<T>& list, int n, const T& blank)
{
    // The list may not exist yet in the save, so it is made on first use. Asking for entry 13 of a
    // list of 10 appends three blanks and returns index 12. The caller must pass n of at least 1,
    // and the reference holds until the list next grows.
    if (!list) list.emplace();
    while (static_cast<int>(list->size()) < n)
        list->push_back(blank);
    return (*list)[static_cast<std::size_t>(n - 1)];
}
}  // namespace

void UIStagePanel::Start()
{
    InitStageList();
    BindClick(_startBtn, this, std::mem_fn(&UIStagePanel::StartBtnClick));
    EventCenter::AddListener(EventTypeEnum::FreshSelectStageList, CallBack<>(this, &UIStagePanel::FreshStageList));
    EventCenter::AddListener(EventTypeEnum::FreshCurrentMissionInfo, CallBack<>(this, &UIStagePanel::FreshMissionInfo));
}

void UIStagePanel::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::FreshSelectStageList, CallBack<>(this, &UIStagePanel::FreshStageList));
    EventCenter::RemoveListener(EventTypeEnum::FreshCurrentMissionInfo,
                                CallBack<>(this, &UIStagePanel::FreshMissionInfo));
}

void UIStagePanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    SetBgEffect(GetSceneObject(), 1.0f, 0.0f, true);
    save = &SaveData::Instance();
    // The first opening leaves the filling to Start, whose InitStageList does the same refresh and
    // scroll. Later openings do it here. The save pointer is set before this return, so it is
    // ready either way.
    if (!entered) {
        entered = true;
        return;
    }
    FreshStageList();
    MoveToSelectStage();
}

void UIStagePanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, false); }

void UIStagePanel::InitStageList()
{
    // FreshMissionPanel below reads the save, so the pointer must be set even if OnEnter has not
    // run yet.
    if (!save) save = &SaveData::Instance();
    // The panel opens on the player's current stage; this has to be set before the refresh and the
    // scroll below, which both read it.
    MediumManager::Instance()->SelectStageID = save->CurrentStage;
    if (engine::RecyclingListView* list = _stageList.Get())
        list->InitListView(
            StageCount, [this](engine::RecyclingListView& view, int index) { return OnGetItemByIndex(view, index); });
    _missionItemList = ChildrenWith<MissionItem>(_missionsParent);
    _missionRewardList = ChildrenWith<MissionRewardItem>(_missionRewardParent);
    _starList.clear();
    if (_starParent) {
        engine::Transform* stars = _starParent->GetTransform();
        // Collects the first child of each star, the part that is switched on and off, so the
        // star's own object stays visible. A star without children is skipped.
        for (int i = 0; i < stars->GetChildCount(); ++i)
            if (engine::Transform* star = stars->GetChild(i); star->GetChildCount() > 0)
                _starList.emplace_back(star->GetChild(0)->GetSceneObject());
    }
    FreshMissionPanel();
    MoveToSelectStage();
}

engine::RecyclingListItem* UIStagePanel::OnGetItemByIndex(engine::RecyclingListView& list, int index)
{
    if (index < 0 || index >= StageCount) return nullptr;
    engine::RecyclingListItem* row = list.NewListViewItem("StageItem");
    StageItem* stage = row ? row->GetComponent<StageItem>() : nullptr;
    if (!stage) return row;
    // The list reuses row objects for different stages, so Init runs once per row object while
    // Fresh runs each time the row is given an index.
    if (!row->isInitHandlerCalled) {
        row->isInitHandlerCalled = true;
        stage->Init();
    }
    stage->Fresh(index);
    return row;
}

void UIStagePanel::MoveToSelectStage() { StartRoutine(MoveRoutine()); }

engine::Routine UIStagePanel::MoveRoutine()
{
    // The scroll waits one frame after the list was set up or refreshed. The stage is read after
    // the wait, so a selection made in between counts. Stage numbers start at 1 and list indexes
    // at 0: stage 7 is index 6.
    co_await engine::NextFrame{};
    if (engine::RecyclingListView* list = _stageList.Get())
        list->MovePanelToItemIndex(MediumManager::Instance()->SelectStageID - 1);
}

void UIStagePanel::FreshStageList()
{
    FreshMissionPanel();
    if (engine::RecyclingListView* list = _stageList.Get()) list->RefreshAllShownItem();
}

void UIStagePanel::FreshMissionPanel()
{
    MediumManager* medium = MediumManager::Instance();
    const int stage = medium->SelectStageID;
    const bool current = stage == save->CurrentStage;
    // The old card must lose its mark before SelectMissionItem is overwritten below, since that is
    // the only handle to it used here.
    if (engine::SceneObject* old = medium->SelectMissionItem.Get())
        if (MissionItem* oldCard = old->GetComponent<MissionItem>()) oldCard->SelectMission(false);
    const int count = static_cast<int>(_missionItemList.size());
    // The last argument is true for missions beyond the player's progress, on the current stage
    // alone. With StageMission 4, missions 1 to 4 get false and mission 5 onwards gets true.
    for (int i = 0; i < count; ++i)
        if (MissionItem* card = _missionItemList[static_cast<std::size_t>(i)].Get())
            card->InitMission(stage, i + 1, current && i >= save->StageMission);
    // The current stage selects the mission the player has reached, kept within the cards:
    // StageMission 0 gives mission 1. Another stage selects its last mission. The inner max keeps
    // the clamp's bounds valid when there are no cards; the card is then null.
    const int selected = current ? std::clamp(save->StageMission, 1, std::max(count, 1)) : count;
    MissionItem* card =
        selected >= 1 && selected <= count ? _missionItemList[static_cast<std::size_t>(selected - 1)].Get() : nullptr;
    medium->SelectMissionItem = card ? card->GetSceneObject() : nullptr;
    medium->SelectMissionID = selected;
    if (card) card->SelectMission(true);
    if (engine::Image* picture = _rightBgImg.Get()) StageItem::ShowStagePicture(*picture, stage);
    // Comes last because it reads the SelectMissionID stored above.
    FreshMissionInfo();
}

void UIStagePanel::FreshMissionInfo()
{
    MediumManager* medium = MediumManager::Instance();
    const int stage = medium->SelectStageID;
    const int mission = medium->SelectMissionID;
    if (_stageText) _stageText->text = medium->LocalTextOr("1344", "STAGE") + " " + std::to_string(stage);
    if (_missionText) _missionText->text = std::to_string(stage) + "-" + std::to_string(mission);
    // Stage 3, mission 4 gives 30 + 4 - 10 = 24. A number below 1, as for stage 1 with no mission,
    // has no save entry, so the rest is skipped.
    const int n = MissionNumber(stage, mission);
    if (n < 1) return;
    const int stars = MissionEntry(save->MissionStarCountList, n, 0);
    for (std::size_t i = 0; i < _starList.size(); ++i)
        if (engine::SceneObject* star = _starList[i].Get()) star->SetActive(static_cast<int>(i) < stars);
    // A reference into the save, so a change to these flags changes the saved entry. An entry with
    // fewer than three flags is filled up with false, one flag for each chest.
    std::vector<bool>& flags = MissionEntry(save->MissionReceivedCountList, n, std::vector<bool>(3, false));
    if (flags.size() < 3) flags.resize(3, false);
    // For mission number 24 the three amounts are 23 * 10 + 100 = 330, then 33 and 33.
    const int amounts[] = {(n - 1) * 10 + 100, n + 9, n + 9};
    // Chest i needs i + 1 stars: with 2 stars the third argument is false for the first two chests
    // and true for the third.
    for (std::size_t i = 0; i < _missionRewardList.size() && i < 3; ++i)
        if (MissionRewardItem* chest = _missionRewardList[i].Get())
            chest->Fresh(static_cast<int>(i), amounts[i], stars <= static_cast<int>(i), flags);
    // The list hands out a row just for a stage on show; a stage scrolled out of view has no row
    // to update.
    if (engine::RecyclingListView* list = _stageList.Get())
        if (engine::RecyclingListItem* row = list->GetShownItemByItemIndex(stage - 1))
            if (StageItem* item = row->GetComponent<StageItem>()) item->SetMissionText(mission);
    save->GameEnum = int(GameEnum::ZOMBIE_MODE);
    GameManager::Instance()->SelectZombieModeID = n;
}

void UIStagePanel::StartBtnClick()
{
    GameManager* game = GameManager::Instance();
    game->IsStageMode = true;
    game->IsChickenMode = false;
    game->IsTaskMode = false;
    game->IsRankMatching = false;
    // A matching still under way is marked finished if it has rewards waiting, and otherwise
    // dropped.
    if (game->IsMatching) {
        if (!game->MatchRewardList.empty())
            game->IsFinished = true;
        else
            game->IsMatching = false;
    }
    AudioManager::Instance()->PlaySound(AudioType::start);
    AudioManager::Instance()->StopBgm();
    MediumManager* medium = MediumManager::Instance();
    const int n = MissionNumber(medium->SelectStageID, medium->SelectMissionID);
    BattleEntry::Request request;
    request.mode = GameEnum::ZOMBIE_MODE;
    request.stage = n;
    request.level = engine::Random::Range(3, 6);
    // The analytics event follows a successful start, so a refused request is not counted as a
    // played stage.
    if (!BattleEntry::Start(request)) return;
    AnalyticsEventManager::Instance()->SendEvent("stage_start", {{"id", std::to_string(n)}});
}

}  // namespace game
