/*
 * Takes a match from the menu into its battle scene: a search view with a timed wait, a short
 * countdown, the match's settings, then the scene load. OnEnter reads GameManager's mode flags and
 * either begins at once, runs the battle royale's display, or shows the countdown view and leaves
 * the start to the yes button. BeginMatch lets one StartMatch routine run at a time through the
 * starting flag, so whatever ends that routine must also clear the flag. Closing scales the panel
 * to zero instead of deactivating it, which is why OnEnter restores the scale and IsShown checks
 * it.
 */
#include "game/battle/FightTipsPanel.h"

#include "engine/core/Random.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/services/AnalyticsEventManager.h"

#include <optional>
#include <string>

namespace game {
namespace {

void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}

}  // namespace

// Sets listening last, so that OnDestroy removes the CancelMatch listener only if this method has
// added it.
void FightTipsPanel::Start()
{
    if (_yesBtn) _yesBtn->onClick.AddListener([this] { OnYes(); });
    if (_noBtn) _noBtn->onClick.AddListener([this] { OnNo(); });
    EventCenter::AddListener(EventTypeEnum::CancelMatch, CallBack<>(this, &FightTipsPanel::CancelMatch));
    listening = true;
}

void FightTipsPanel::OnDestroy()
{
    if (listening)
        EventCenter::RemoveListener(EventTypeEnum::CancelMatch, CallBack<>(this, &FightTipsPanel::CancelMatch));
}

// Fills just the references that are still empty, so those already assigned are kept. The true
// argument extends the child search to inactive children, which matters because the views are
// switched on and off.
void FightTipsPanel::FillReferences()
{
    if (!_image) _image = engine::Ref<engine::Image>(GetComponentInChildren<engine::Image>(true));
    if (!_text) _text = engine::Ref<engine::Text>(GetComponentInChildren<engine::Text>(true));
    if (!_rectTransform)
        _rectTransform = engine::Ref<engine::RectTransform>(dynamic_cast<engine::RectTransform*>(GetTransform()));
    if (!_tipsMTextAdd && tipsText) _tipsMTextAdd = engine::Ref<mTextAdd>(tipsText->GetComponent<mTextAdd>());
}

void FightTipsPanel::OnEnter()
{
    // Tweens left from an earlier entry would go on changing these objects, so they are stopped
    // before the scale is set.
    for (const engine::Object* tweened :
         {static_cast<const engine::Object*>(_image.Get()), static_cast<const engine::Object*>(_text.Get()),
          static_cast<const engine::Object*>(_rectTransform.Get())})
        if (tweened) engine::KillTweens(tweened);
    GetTransform()->SetLocalScale(engine::Vector3::One());
    FillReferences();
    StopAllRoutines();  // one start per entry
    // StopAllRoutines may have cut StartMatch off before it could reset the flag itself; left set,
    // it would make BeginMatch return without doing anything.
    starting = false;
    GameManager* game = GameManager::Instance();
    // Ranked matching is tested first and so wins over the other flags. A first arena round also
    // starts unasked; with RoundCount at 2 or more and no other mode set, the last branch waits
    // for a yes.
    if (game->IsRankMatching || (!game->IsChickenMode && game->RoundCount == 1)) {
        ShowTipView(false);
        BeginMatch();
    } else if (game->IsChickenMode) {
        ShowTipView(false);
        StartRoutine(ChickenMatch());
    } else {
        ShowCountdownView();
    }
}

void FightTipsPanel::ShowTipView(bool searching)
{
    SetShown(_countdownBG, false);
    SetShown(_tipsBG, true);
    SetShown(_startTip, !searching);
    SetShown(_loadingTip, searching);
}

void FightTipsPanel::ShowCountdownView()
{
    SetShown(_tipsBG, false);
    SetShown(_countdownBG, true);
}

void FightTipsPanel::ShowCount(const char* key, const std::string& after)
{
    if (_tipsMTextAdd) _tipsMTextAdd->SetValue(key, after);
}

// Must run before the scene loads, because it writes the mode, kill goal and clock into
// GameManager and SaveData. The arena branch returns no id, and StartMatch then sends no
// stage_start event.
std::optional<std::string> FightTipsPanel::SetUpMatch(bool arena)
{
    GameManager* game = GameManager::Instance();
    SaveData& save = SaveData::Instance();
    if (arena) {
        game->SetUpOneOnOne();
        game->IsWin = false;
        game->ArenaRoundInPlay = true;
        return std::nullopt;
    }
    // The death match keeps the saved mode, gets a clock of 1 minute 30 seconds, and leaves
    // MatchGameStartTimes unchanged.
    if (GameEnum(save.GameEnum) == GameEnum::DEATH_MODE) {
        game->MatchKillTotalCount = 999;
        game->MatchTimer = 1;
        game->MatchSeconds = 30;
        return "-10";
    }
    save.GameEnum = int(GameEnum::MULTIPLAY_MODE);
    // The goal grows by two kills per step of the saved index: index 0 gives 8 kills, index 3
    // gives 3 * 2 + 8 = 14.
    game->MatchKillTotalCount = save.MatchPlayerCountIndex * 2 + 8;
    game->MatchTimer = 10;
    game->MatchSeconds = 0;
    save.MatchGameStartTimes += 1;
    AnalyticsEventManager::Instance()->SendEvent("match_start", {{"id", std::to_string(save.MatchGameStartTimes)}});
    return "-2";
}

bool FightTipsPanel::PayArenaEntry()
{
    GameManager* game = GameManager::Instance();
    // The fee and the bracket's draw belong to the first round only; a later round, or the first one taken up
    // again, is part of the tournament already paid for.
    if (game->IsMatching) return true;
    // The fee is passed as a negative change, so match level 3 asks for -3000. ChangePlayerMoney
    // takes nothing when the balance is short, and the tournament is then not announced.
    if (!game->ChangePlayerMoney(-1000 * SaveData::Instance().MatchLevel, 2)) return false;
    EventCenter::Broadcast<>(EventTypeEnum::StartToMatch);
    return true;
}

int FightTipsPanel::BattleScene(bool arena)
{
    // A round is played on any of the match layouts.
    if (arena) return engine::Random::Range(4, 15);
    // The counter has already been raised by SetUpMatch for a team match, so the lookup sees the
    // number of the match now starting. An answer of -1 means no fixed scene, and one is drawn at
    // random.
    const int index = MediumManager::Instance()->GetSceneIndex(SaveData::Instance().MatchGameStartTimes);
    return index == -1 ? engine::Random::Range(4, 15) : index;
}

void FightTipsPanel::BeginMatch()
{
    if (starting) return;
    starting = true;
    StartRoutine(StartMatch());
}

engine::Routine FightTipsPanel::StartMatch()
{
    ShowTipView(true);
    // Decided now: the home tab clears the lobby's flag when it shows during the wait.
    const bool arena = !GameManager::Instance()->IsRankMatching;
    if (arena) {
        // The fee is settled before the wait. On a refusal the flag is cleared here, since the end
        // of the routine is not reached and a later yes must still work.
        if (!PayArenaEntry()) {
            starting = false;
            co_return;
        }
    } else if (!MediumManager::Instance()->IsAutoMatch) {
        EventCenter::Broadcast<>(EventTypeEnum::StartToRankMatch);
    }
    co_await engine::WaitForSeconds(GameManager::Instance()->MatchTime);
    ShowCountdownView();
    // With Timer at 1 the loop runs once: it shows 1, waits a second, plays the sound, shows 0 and
    // leaves.
    Timer = 1;
    ShowCount("1117", " 1");
    while (Timer > 0) {
        co_await engine::WaitForSeconds(1.0f);
        AudioManager::Instance()->PlaySound(AudioType::countdown);
        Timer -= 1;
        ShowCount("1117", " " + std::to_string(Timer));
    }
    ShowCount("1119", "...");
    AudioManager::Instance()->StopBgm();
    const std::optional<std::string> eventId = SetUpMatch(arena);
    if (eventId) AnalyticsEventManager::Instance()->SendEvent("stage_start", {{"id", *eventId}});
    // BattleScene is called after SetUpMatch because it reads the start counter which that method
    // may have raised.
    UIManager::Instance()->LoadScene(BattleScene(arena));
    MediumManager::Instance()->Warm();
    // Cleared only after the load is requested; until then it keeps StartMatch from broadcasting
    // StartToRankMatch.
    MediumManager::Instance()->IsAutoMatch = false;
    starting = false;
}

// Never sets starting and loads no scene; after five seconds it just changes to the countdown
// view.
engine::Routine FightTipsPanel::ChickenMatch()
{
    ShowTipView(true);
    EventCenter::Broadcast<>(EventTypeEnum::StartToChickenModeMatch);
    co_await engine::WaitForSeconds(5.0f);
    ShowCountdownView();
}

void FightTipsPanel::OnYes()
{
    // The battle royale's lobby starts its battle when its matchmaking is full; a yes here would buy a team match.
    if (GameManager::Instance()->IsChickenMode) return;
    BeginMatch();
}

void FightTipsPanel::OnNo()
{
    // Called off during the wait or the countdown: no scene loads.
    StopAllRoutines();
    starting = false;
    ClosePanel();
    // Both mode flags are dropped, so the next entry does not start or display the mode that was
    // just declined. CancelMatch leaves them as they are.
    GameManager::Instance()->IsRankMatching = false;
    GameManager::Instance()->IsChickenMode = false;
}

void FightTipsPanel::CancelMatch()
{
    StopAllRoutines();
    starting = false;
    ClosePanel();
}

void FightTipsPanel::Hide() { GetTransform()->SetLocalScale(engine::Vector3::Zero()); }

void FightTipsPanel::OnExit() { Hide(); }

// Both tests are needed: a closed panel can still be active in the hierarchy with a scale of zero,
// and a panel at full scale can sit under an inactive parent.
bool FightTipsPanel::IsShown() const
{
    return GetSceneObject()->IsActiveInHierarchy() && GetTransform()->GetLocalScale().x > 0.0f;
}

void FightTipsPanel::ClosePanel() { Hide(); }

}  // namespace game
