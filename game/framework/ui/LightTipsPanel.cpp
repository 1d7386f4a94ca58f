/*
 * Blinks a highlight image at the place and size held in static fields, then closes the panel.
 * OnEnter stops a blink still running before it starts another, and OnExit stops it too and scales
 * the panel to zero.
 */
#include "game/framework/ui/LightTipsPanel.h"

#include "engine/ui/RectTransform.h"
#include "game/framework/ui/TipParts.h"

namespace game {

void LightTipsPanel::Start() { tips::SetLayoutPosition(*this, engine::Vector3{0.0f, -750.0f, 0.0f}); }

void LightTipsPanel::OnEnter()
{
    StopAllRoutines();
    StartRoutine(Blink());
}

engine::Routine LightTipsPanel::Blink()
{
    // The static fields are read after this wait, so values set later in the opening frame still
    // count.
    co_await engine::NextFrame();
    GetTransform()->SetLocalScale(engine::Vector3::One());
    if (tipsImg) {
        tipsImg->GetTransform()->SetPosition(ShowPosition);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(tipsImg->GetTransform())) rect->SetSizeDelta(sizeDelta);
    }
    for (int blink = 0; blink < 4; ++blink) {
        if (tipsImg) tipsImg->SetActive(true);
        co_await engine::WaitForSeconds(0.25f);
        if (tipsImg) tipsImg->SetActive(false);
        co_await engine::WaitForSeconds(0.25f);
    }
    ClosePanel();
}

void LightTipsPanel::OnExit()
{
    StopAllRoutines();
    GetTransform()->SetLocalScale(engine::Vector3::Zero());
}

}  // namespace game
