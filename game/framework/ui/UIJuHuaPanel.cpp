/*
 * Restarts the spinner upright with a six-second timer on enable and turns it a step each Update.
 */
#include "game/framework/ui/UIJuHuaPanel.h"

#include "engine/core/Quaternion.h"

namespace game {

void UIJuHuaPanel::OnEnable()
{
    if (JuHua) JuHua->GetTransform()->SetLocalRotation(engine::Quaternion::Identity());
    StartRoutine(CloseLater());
}

engine::Routine UIJuHuaPanel::CloseLater()
{
    co_await engine::WaitForSeconds(6.0f);
    // Takes effect only while this panel is on top of the stack.
    ClosePanel();
}

void UIJuHuaPanel::Update()
{
    if (JuHua) JuHua->GetTransform()->Rotate(vector);
}

}  // namespace game
