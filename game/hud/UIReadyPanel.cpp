/*
 * Runs the countdown before a battle and hands control to the player when it is over. Entering
 * blocks input and, at the end of the frame, starts the spinning ring and the timer. The timer
 * then hides the ring, plays the start effect and closes the panel once it is on top. Leaving the
 * panel is what sets the start flag and enables input, so each way of closing it starts the
 * battle.
 */
#include "game/hud/UIReadyPanel.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UITweens.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/SceneNodePool.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"

#include <string>

namespace game {

// Scales in proportion to the width, so a 960 pixel screen gives 50.
float UIReadyPanel::StartEffectScale(int screenWidth) { return 100.0f * float(screenWidth) / 1920.0f; }

void UIReadyPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    engine::TweenFade(canvasGroup.Get(), 1.0f, 0.3f);
    if (InitGameManager* controller = InitGameManager::Instance()) controller->DisableOperate();
    StartRoutine(SetDataAtEndOfFrame());
}

engine::Routine UIReadyPanel::SetDataAtEndOfFrame()
{
    co_await engine::WaitForEndOfFrame();
    SetMyData();
}

void UIReadyPanel::SetMyData()
{
    if (_timerBG)
        engine::TweenLocalRotation(_timerBG.Get(), engine::Vector3{0.0f, 0.0f, 180.0f}, 1.0f,
                                   engine::RotateMode::FastBeyond360)
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Restart);
    StartRoutine(TimerCtrl());
}

engine::Routine UIReadyPanel::TimerCtrl()
{
    // One pass in all: the text shows 1, a second goes by, the sound plays and the text turns to
    // 0, which ends the loop.
    _timer = 1.0f;
    if (_timerText) _timerText->text = std::to_string(int(_timer));
    while (_timer > 0.0f) {
        co_await engine::WaitForSeconds(1.0f);
        AudioManager::Instance()->PlaySound(AudioType::countdown);
        _timer -= 1.0f;
        if (_timerText) _timerText->text = std::to_string(int(_timer));
    }
    if (_timerBG)
        if (engine::Transform* display = _timerBG->GetParent()) display->GetSceneObject()->SetActive(false);
    PlayStartEffect();
    AudioManager::Instance()->PlaySound(AudioType::startGame);
    // A quit dialog opened during the countdown sits above this panel; the battle starts once it is gone.
    const auto onTop = [this] { return UIManager::Instance()->GetTopObj() == this; };
    co_await engine::WaitUntil(onTop);
    ClosePanel();
}

void UIReadyPanel::PlayStartEffect()
{
    // The effect hangs two levels above the panel, because OnExit deactivates the panel and would
    // hide a child along with it. With no such ancestor or no effect set, nothing plays.
    engine::Transform* parent = GetTransform()->GetParent();
    engine::Transform* grandParent = parent ? parent->GetParent() : nullptr;
    if (!_startEffect || !grandParent) return;
    SceneNodePool* pool = SceneNodePool::Instance();
    engine::SceneObject* effect = pool->CreateObject(_startEffect.get(), grandParent);
    effect->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
    effect->GetTransform()->SetLocalScale(engine::Vector3::One() * StartEffectScale(engine::Screen::GetWidth()));
    effect->SetActive(true);
    // The effect goes back to the pool by itself after its two seconds, independently of this
    // panel.
    pool->CloseSceneNodeDelay(effect, StartEffectSeconds);
}

void UIReadyPanel::OnExit()
{
    if (canvasGroup) canvasGroup->alpha = 0.0f;
    GetSceneObject()->SetActive(false);
    engine::Log::Info("StartGame");
    GameManager::Instance()->IsStart = true;
    if (InitGameManager* controller = InitGameManager::Instance()) controller->EnableOperate();
}

}  // namespace game
