/*
 * Fills two columns of score rows, blue and red, from the battle's data and decides on each
 * opening how the panel goes on. Opening waits for the end of the frame, refreshes the rows, then
 * branches: an ended match starts the closing countdown, no killer means a plain look that waits
 * for the match to end, and anything else starts the revive countdown. The countdown routine is
 * shared by the last two stages and is the one place that pushes the result panel. The refresh
 * event redraws the same data at other times. State shared with the battle controller is the
 * killer's id, the finished flag, the revive flag and the most-valuable flag.
 */
#include "game/hud/UIMutilInfoPanel.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/ui/UITweens.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/PlayerItem.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

namespace {

constexpr int RussianLanguage = 30;
// A best-player index packs side and row into one number: 0 to 4 is a blue row and 10 to 14 a red
// one. The base has to stay above the five rows compared per side, or the two ranges would
// overlap.
constexpr int RedIndexBase = 10;
constexpr int RowsPerSide = 5;

InitGameManager* Battle() { return InitGameManager::Instance(); }
// Without a running battle this is false and the killer's id is 0, so callers see "not ended,
// nobody killed the player".
bool BattleEnded() { return Battle() && Battle()->IsGameFinished; }
int Killer() { return Battle() ? Battle()->QPlayerUid : 0; }

// Keeps the children's order, so a row's position in the list is the position of its player in the
// roster. Children without a PlayerItem are left out, and a null parent gives an empty list.
std::vector<engine::Ref<PlayerItem>> Rows(const engine::Ref<engine::Transform>& parent)
{
    std::vector<engine::Ref<PlayerItem>> rows;
    for (int i = 0; parent && i < parent->GetChildCount(); ++i)
        if (auto* row = parent->GetChild(i)->GetSceneObject()->GetComponent<PlayerItem>()) rows.emplace_back(row);
    return rows;
}

void Scale(const engine::Ref<engine::SceneObject>& bar, int kills, int goal)
{
    // The cast comes before the division, as whole numbers would give 0 until the goal is reached.
    // 12 kills of 30 give 0.4, 35 of 30 are held at 1, and a goal of 0 gives 0 instead of a
    // division by zero.
    const float share = goal > 0 ? engine::Mathf::Clamp(float(kills) / float(goal), 0.0f, 1.0f) : 0.0f;
    if (bar) bar->GetTransform()->SetLocalScale(engine::Vector3::One() * share);
}

}  // namespace

void UIMutilInfoPanel::Awake()
{
    _bluePlayerItemList = Rows(_bluePlayerParent);
    _redPlayerItemList = Rows(_redPlayerParent);
}

void UIMutilInfoPanel::Start()
{
    if (_maskBG)
        UIEventListener::GET(_maskBG.Get())->OnClick +=
            CallBack<engine::SceneObject*>(this, &UIMutilInfoPanel::MaskClick);
    BindClick(_reviveNow, this, std::mem_fn(&UIMutilInfoPanel::ReviveNow));
    if (_playerItem)
        engine::TweenColor(_playerItem.Get(), {0.5f, 0.5f, 0.5f, 1.0f}, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    EventCenter::AddListener(EventTypeEnum::FreshMutilInfo, CallBack<>(this, &UIMutilInfoPanel::FreshMutilInfo));
}

void UIMutilInfoPanel::OnDestroy()
{
    // The callback is built anew from the same object and method as in Start, which is what
    // identifies the listener to remove.
    EventCenter::RemoveListener(EventTypeEnum::FreshMutilInfo, CallBack<>(this, &UIMutilInfoPanel::FreshMutilInfo));
}

void UIMutilInfoPanel::OnEnter()
{
    GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    PanelLook::Show(*this, canvasGroup);
    engine::TweenFade(canvasGroup.Get(), 1.0f, 0.3f);
    StartRoutine(EnterAtEndOfFrame());
}

engine::Routine UIMutilInfoPanel::EnterAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame();
    const SaveData& save = SaveData::Instance();
    // Matches the test in ReviveNow: with a limit of 5, the fifth battle still hides the ad icon
    // and the sixth shows it, unless ads were removed. With the icon gone the label moves to the
    // centre.
    if (reviveADCount >= save.GamePlayTotal || save.SystemData.IsRemoveAD) {
        if (img_reviveAD) img_reviveAD->GetSceneObject()->SetActive(false);
        if (txt_reviveText) txt_reviveText->GetTransform()->SetLocalPosition(engine::Vector3::Zero());
    }
    if (save.SystemData.Language == RussianLanguage && _reviveText)
        _reviveText->font = &engine::Text::GetFont("Arial.ttf");
    FreshMutilInfo();
    // Ends countdowns and waits left from an earlier opening. It has to stand before the
    // StartRoutine calls below, which it would otherwise stop as well.
    StopAllRoutines();  // this routine ends at its next wait; it has none left
    engine::Log::Info("Kill QPlayerUid:" + std::to_string(Killer()));
    if (BattleEnded()) {
        // When the panel was closed less than a second ago, the count starts at -1: the loop in
        // TimeDown is skipped and the result follows without a second countdown.
        const bool justClosed = (engine::DateTime::Now() - _lastCloseTime).TotalSeconds() < 1.0;
        StartEndCountdown(justClosed ? -1 : 2);
    } else if (Killer() == 0) {
        // Nobody killed the player, so there is no revive to count down to and the text is left
        // blank.
        if (_reviveText) _reviveText->text.clear();
        // A look at the scores that is still open when the match ends leads on to the result like the others.
        StartRoutine(EndWhenTheMatchEnds());
    } else {
        _timeDownRoutine = StartRoutine(TimeDown(3, false));
    }
}

// A count of 0 or more clears the revive parts off the panel and centres the countdown text; -1
// leaves the layout as it is, since no number will be shown.
void UIMutilInfoPanel::StartEndCountdown(int from)
{
    if (from >= 0) {
        if (_killedItem) _killedItem->SetActive(false);
        if (_reviveNow) _reviveNow->GetSceneObject()->SetActive(false);
        if (_reviveText) {
            engine::Vector3 at = _reviveText->GetTransform()->GetLocalPosition();
            at.x = 0.0f;
            _reviveText->GetTransform()->SetLocalPosition(at);
        }
    }
    _timeDownRoutine = StartRoutine(TimeDown(from, true));
}

engine::Routine UIMutilInfoPanel::EndWhenTheMatchEnds()
{
    co_await engine::WaitUntil(BattleEnded);
    StartEndCountdown(2);
}

// Shows each number for one second, including 0, so a start of 3 takes four seconds and a start of
// 2 takes three. The flag isFinished picks just the label; what happens at the end depends on
// whether the battle has ended by then.
engine::Routine UIMutilInfoPanel::TimeDown(int initTime, bool isFinished)
{
    int timer = initTime;
    const std::string label = MediumManager::Instance()->GetLocalText(isFinished ? "1164" : "1171").value_or("");
    while (timer >= 0) {
        if (_reviveText) _reviveText->text = label + " " + std::to_string(timer);
        co_await engine::WaitForSeconds(1.0f);
        AudioManager::Instance()->PlaySound(AudioType::countdown);
        --timer;
        // Cuts a revive countdown short when the match ends during its first second: 3 has just
        // become 2, and -1 leaves the loop. The closing countdown starts at 2 and is already at 1
        // here, so it runs in full.
        if (BattleEnded() && timer >= 2) timer = -1;
    }
    // Reaching the end of the count revives the player just as the button does. In a battle that
    // goes on, the routine stops here without closing the panel itself.
    if (InitGameManager* controller = Battle()) controller->isRevived = true;
    if (!BattleEnded()) co_return;
    ClosePanel();
    UIManager::Instance()->PushPanel(UIPanelType::UICompletePanel);
}

void UIMutilInfoPanel::ReviveNow()
{
    // Past the free battles an interstitial is requested first and the revive follows a second
    // later. The countdown keeps running meanwhile, because it is stopped in Revive.
    if (SaveData::Instance().GamePlayTotal > reviveADCount) {
        MediumManager::Instance()->ShowInterstitialInRevive();
        StartRoutine(ReviveAfterAd());
        return;
    }
    Revive();
}

engine::Routine UIMutilInfoPanel::ReviveAfterAd()
{
    co_await engine::WaitForSeconds(1.0f);  // game time: the ad holds it while it shows
    Revive();
}

void UIMutilInfoPanel::Revive()
{
    engine::Log::Info("立刻复活");
    if (InitGameManager* controller = Battle()) controller->isRevived = true;
    // Without this the old countdown would go on ticking and playing its sound after the player is
    // already revived.
    StopRoutine(_timeDownRoutine);
}

void UIMutilInfoPanel::MaskClick(engine::SceneObject* /*mask*/)
{
    // A tap counts only during a plain look at the scores. While a killer is set or the match is
    // over, the countdown decides when the panel goes.
    if (Killer() != 0 || BattleEnded()) return;
    if (InitGameManager* controller = Battle(); controller && controller->TouchHUD)
        controller->TouchHUD->SetActive(true);
    ClosePanel();
}

void UIMutilInfoPanel::OnExit()
{
    // Read on the next entry to tell whether the panel was closed within the last second.
    _lastCloseTime = engine::DateTime::Now();
    engine::Log::Info("关闭面板：" + GetSceneObject()->GetName());
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    GetSceneObject()->SetActive(false);
}

void UIMutilInfoPanel::FreshMutilInfo()
{
    if (!Battle() || !Battle()->battleData) return;
    if (SaveData::Instance().GameEnum == int(GameEnum::MATCH_MODE))
        FreshOneOnOne();
    else
        FreshTeams();
    FreshKilledBy();
    FreshTotals();
}

void UIMutilInfoPanel::FreshOneOnOne()
{
    GameManager* game = GameManager::Instance();
    const BattleDataModel& data = *Battle()->battleData;
    // All rows are emptied first because a one-on-one match fills just the first row of each side.
    for (auto& row : _bluePlayerItemList)
        if (row) row->EmptySet();
    for (auto& row : _redPlayerItemList)
        if (row) row->EmptySet();
    if (!game->PlayerPlayerInfo || !game->FightPlayerInfo) {
        engine::Log::Error("UIMutilInfoPanel: the one-on-one match has no player or opponent record; rows left empty");
        return;
    }
    // The player's record is brought up to date from the battle data before the row is drawn from
    // it. On equal scores, say 7 to 7, the mark for the better player goes to the blue row.
    game->PlayerPlayerInfo->Score = data.GetPlayerKIllCount();
    game->PlayerPlayerInfo->Died = data.GetPlayerDeathCount();
    const bool opponentBetter = data.GetPlayerKIllCount() < game->FightPlayerInfo->Score;
    if (!_bluePlayerItemList.empty() && _bluePlayerItemList[0])
        _bluePlayerItemList[0]->FreshItem(*game->PlayerPlayerInfo, !opponentBetter);
    if (!_redPlayerItemList.empty() && _redPlayerItemList[0])
        _redPlayerItemList[0]->FreshItem(*game->FightPlayerInfo, opponentBetter);
}

void UIMutilInfoPanel::FreshTeams()
{
    // Has to run before the rows are filled: besides finding the best player, it writes the
    // player's current kills and deaths into the first blue record.
    const int best = GetBestIndex();
    // Index 0 is the first blue row, which is the player's own.
    Battle()->isMvp = best == 0;
    const GameManager* game = GameManager::Instance();
    // The stored value is an index, not a head count: 0 stands for three players a side, 2 for
    // five. Rows beyond that, or without a record, are emptied.
    const int shown = SaveData::Instance().MatchPlayerCountIndex + 3;
    const auto fill = [shown](const std::vector<engine::Ref<PlayerItem>>& rows,
                              const std::vector<std::shared_ptr<SportPlayerInfo>>& side, int bestRow) {
        for (int i = 0; i < int(rows.size()); ++i) {
            if (!rows[std::size_t(i)]) continue;
            if (i < shown && i < int(side.size()) && side[std::size_t(i)])
                rows[std::size_t(i)]->FreshItem(*side[std::size_t(i)], i == bestRow);
            else
                rows[std::size_t(i)]->EmptySet();
        }
    };
    fill(_bluePlayerItemList, game->OneSportPlayerList, best < RedIndexBase ? best : -1);
    // A best index of 12 marks red row 2, while blue gets -1, which matches no row.
    fill(_redPlayerItemList, game->TwoSportPlayerList, best >= RedIndexBase ? best - RedIndexBase : -1);
}

void UIMutilInfoPanel::FreshKilledBy()
{
    const int killer = Killer();
    if (!_killedItem) return;
    // Ids up to 1000, including 0 for no killer, hide the block.
    if (killer <= 1000) {
        _killedItem->SetActive(false);
        return;
    }
    _killedItem->SetActive(true);
    const MediumManager* medium = MediumManager::Instance();
    if (_buleIcon)
        _buleIcon->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas,
                                                std::to_string(SaveData::Instance().PlayerData.PlayerAvatar));
    const auto& red = GameManager::Instance()->TwoSportPlayerList;
    const auto found =
        std::find_if(red.begin(), red.end(), [killer](const auto& info) { return info && info->UID == killer; });
    if (found == red.end()) {
        engine::Log::Error("UIMutilInfoPanel: the killer " + std::to_string(killer) + " is not on the red roster");
        return;
    }
    if (_redIcon)
        _redIcon->sprite = medium->GetUISprite(SpriteAtlasEnum::AvatarAtlas, std::to_string((*found)->Avatar));
}

void UIMutilInfoPanel::FreshTotals()
{
    const BattleDataModel& data = *Battle()->battleData;
    const int goal = GameManager::Instance()->MatchKillTotalCount;
    if (_blueTotalScore) _blueTotalScore->text = std::to_string(data.GetBlueKillCount());
    if (_redTotalScore) _redTotalScore->text = std::to_string(data.GetRedKillCount());
    Scale(_blueSlider, data.GetBlueKillCount(), goal);
    Scale(_redSlider, data.GetRedKillCount(), goal);
}

int UIMutilInfoPanel::BestOf(const std::vector<std::shared_ptr<SportPlayerInfo>>& side)
{
    int best = 0;
    // Starts at 1 with entry 0 as the first candidate, and a strict comparison keeps the earlier
    // of two equals: scores 4, 7, 7 give 1. Null entries are passed over, but a null entry 0 is
    // never replaced, so the result is then 0.
    for (int i = 1; i < RowsPerSide && i < int(side.size()); ++i)
        if (side[std::size_t(i)] && side[std::size_t(best)] &&
            side[std::size_t(i)]->Score > side[std::size_t(best)]->Score)
            best = i;
    return best;
}

int UIMutilInfoPanel::GetBestIndex()
{
    GameManager* game = GameManager::Instance();
    auto& blue = game->OneSportPlayerList;
    const auto& red = game->TwoSportPlayerList;
    if (!blue.empty() && blue[0] && Battle() && Battle()->battleData) {
        blue[0]->Score = Battle()->battleData->GetPlayerKIllCount();
        blue[0]->Died = Battle()->battleData->GetPlayerDeathCount();
    }
    // With no blue player to compare, the best red row wins unopposed; with both sides empty the
    // answer is 0.
    if (blue.empty() || !blue[0]) return red.empty() ? 0 : RedIndexBase + BestOf(red);
    const int blueBest = BestOf(blue);
    if (red.empty() || !red[0]) return blueBest;
    const int redBest = BestOf(red);
    // Both entries exist here: BestOf returns either 0, checked above, or an index it has
    // compared. Blue 5 against 8 in red row 2 gives 12; blue 8 against 8 stays with blue.
    return blue[std::size_t(blueBest)]->Score < red[std::size_t(redBest)]->Score ? RedIndexBase + redBest : blueBest;
}

}  // namespace game
