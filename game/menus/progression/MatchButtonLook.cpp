/*
 * Switches a start button between its idle and matching looks. The active state of the matching
 * child is itself the record of the state, so no separate flag can drift from it. Take must run
 * first to find both children.
 */
#include "game/menus/progression/MatchButtonLook.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/ShowObject.h"

namespace game {

void MatchButtonLook::Take(engine::Button* button)
{
    if (!button) return;
    const auto child = [button](const char* name) -> engine::SceneObject* {
        engine::Transform* found = button->GetTransform()->Find(name);
        return found ? found->GetSceneObject() : nullptr;
    };
    _moneyContent = child("BeginContent");
    _timerContent = child("TimerContent");
    if (engine::SceneObject* timer = _timerContent.Get())
        _timerText = timer->GetComponentInChildren<engine::Text>(true);
}

void MatchButtonLook::Show(bool matching)
{
    ShowObject(_moneyContent, !matching);
    ShowObject(_timerContent, matching);
}

// Before Take, or without a timer child, this is false.
bool MatchButtonLook::Matching() const { return _timerContent && _timerContent->IsActiveSelf(); }

}  // namespace game
