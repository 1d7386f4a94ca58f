/*
 * Runs a mission card through its locked and unlocked states. Init reads the card's start time
 * from the save and picks the state, Update polls the clock while the card is locked, and Begin
 * records a new start time, locks the card again and launches the battle. The end of the lock is
 * worked out from _dtTime and dig on each check, so no unlock time is stored. Init has to come
 * first, as it sets the card index, the start time and the two positions.
 */
#include "game/menus/progression/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/battle/BattleEntry.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ShowObject.h"

#include <functional>
#include <string>

namespace game {

namespace {
constexpr GameEnum CardModes[] = {GameEnum::DEATH_MODE, GameEnum::SPDEFENCE_MODE, GameEnum::SURVIVAL_MODE};
constexpr int CardCount = 3;

// A save written before the cards existed may hold fewer start times: a missing one reads as long ago.
engine::DateTime& StartTimeOf(SaveData& save, int card)
{
    // Asked for card 2 with an empty list, this appends three minimum times and returns the last.
    // The reference holds only until the list grows again, and card must not be negative.
    auto& list = save.MissionLockDataTimeList;
    if (!list) list.emplace();
    while (static_cast<int>(list->size()) <= card)
        list->push_back(engine::DateTime::MinValue());
    return (*list)[static_cast<std::size_t>(card)];
}
}  // namespace

void Level::Start() { BindClick(_button, this, std::mem_fn(&Level::Begin)); }

void Level::Init(int missionID)
{
    engine::Log::Info("任务" + std::to_string(missionID) + "初始化");
    _missionID = missionID;
    // The y of the current position is dropped, so calling Init again on a card already raised by
    // 45 gives the same two positions.
    _lockPos = GetTransform()->GetLocalPosition();
    _lockPos.y = 0.0f;
    _unlockPos = _lockPos + engine::Vector3(0.0f, 45.0f, 0.0f);
    dt = engine::DateTime::Now();
    // The max keeps a negative ID from turning into a huge index; such a card reads card 0's time,
    // and Begin refuses to start it.
    _dtTime = StartTimeOf(SaveData::Instance(), std::max(missionID, 0));
    if (dt >= UnlockTime()) {
        isUnlock = true;
        UnlockMission();
        return;
    }
    ShowTimeLeft();
    isUnlock = false;
    LockMission();
}

void Level::ShowTimeLeft()
{
    // Works from the dt its caller has just refreshed. With a start at 10:00, dig at 15 and dt at
    // 10:05, the text reads 00:10:00.
    timeSpan = UnlockTime() - dt;
    if (_timerText) _timerText->text = timeSpan.ToString("hh\\:mm\\:ss");
}

void Level::SetLockedLook(bool locked)
{
    ShowObject(_notUnlock, locked);
    ShowObject(_lockBG, locked);
    ShowObject(_unLock, !locked);
    ShowObject(_openImg, !locked);
    if (_button) _button->GetSceneObject()->SetActive(!locked);
    GetTransform()->SetLocalPosition(locked ? _lockPos : _unlockPos);
}

void Level::UnlockMission() { SetLockedLook(false); }

// The countdown hidden when the last lock ran out shows again with the next one.
void Level::LockMission()
{
    SetLockedLook(true);
    if (_timerText) _timerText->GetSceneObject()->SetActive(true);
}

void Level::Update()
{
    // An unlocked card stops polling here until Begin clears the flag.
    if (isUnlock) return;
    dt = engine::DateTime::Now();
    ShowTimeLeft();
    if (dt < UnlockTime()) return;
    if (_timerText) _timerText->GetSceneObject()->SetActive(false);
    ShowObject(_unLock, true);
    if (_button) _button->GetSceneObject()->SetActive(true);
    ShowObject(_notUnlock, false);
    isUnlock = true;
}

void Level::Begin()
{
    GameManager* game = GameManager::Instance();
    if (game->IsRankMatching) return;  // a team-match start is under way
    if (game->IsMatching) {
        if (!game->MatchRewardList.empty())
            game->IsFinished = true;
        else
            game->IsMatching = false;
    }
    // Checked before the start time is written, so a bad index neither locks the card nor reads
    // past CardModes.
    if (_missionID < 0 || _missionID >= CardCount) {
        engine::Log::Error("Mission card " + std::to_string(_missionID) + " starts no battle");
        return;
    }
    isUnlock = false;
    _dtTime = engine::DateTime::Now();
    // The member and the save get the same time: Update counts from the member, a later Init from
    // the save.
    StartTimeOf(SaveData::Instance(), _missionID) = _dtTime;
    AudioManager::Instance()->PlaySound(AudioType::start);
    LockMission();
    game->IsStageMode = false;
    game->IsTaskMode = true;
    BattleEntry::Request request;
    request.mode = CardModes[_missionID];
    BattleEntry::Start(request);
}

}  // namespace game
