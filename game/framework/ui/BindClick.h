#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

#include <type_traits>

namespace game {

// Binds a panel's button to one of its operations. The panel is held by handle: a click after the panel's end does
// nothing. A missing button binds nothing.
template <class Panel, class Action>
requires std::is_invocable_v<Action, Panel&>
void BindClick(const engine::Ref<engine::Button>& button, Panel* panel, Action action)
{
    engine::Button* control = button.Get();
    if (!control) return;
    const engine::Ref<Panel> self(panel);
    control->onClick.AddListener([self, action] {
        if (Panel* owner = self.Get()) action(*owner);
    });
}

}  // namespace game
