#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"

#include <memory>

namespace game {

// The countdown that opens every battle: input is held while it runs, then a start effect plays and closing the
// panel starts the battle (GameManager.IsStart) and gives the player control.
class UIReadyPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Transform> _timerBG;  // the spinning ring; its parent holds the whole countdown
    engine::Ref<engine::Text> _timerText;
    float _timer = 0.0f;  // seconds left
    std::shared_ptr<engine::Template> _startEffect;

    static constexpr float StartEffectSeconds = 2.0f;

    void OnEnter() override;
    void OnExit() override;
    void SetMyData();
    engine::Routine TimerCtrl();

    // The start effect's scale for a screen width: 100 at 1920 pixels.
    static float StartEffectScale(int screenWidth);

private:
    engine::Routine SetDataAtEndOfFrame();
    void PlayStartEffect();
};

}  // namespace game
