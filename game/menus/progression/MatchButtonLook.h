#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"

namespace engine {
class Button;
}

namespace game {

// The two looks of a lobby's start button: its child "BeginContent" while idle, "TimerContent" while matching.
struct MatchButtonLook
{
    engine::Ref<engine::SceneObject> _moneyContent;
    engine::Ref<engine::SceneObject> _timerContent;
    engine::Ref<engine::Text> _timerText;  // the matching look's first text; nothing writes it

    void Take(engine::Button* button);
    void Show(bool matching);
    bool Matching() const;
};

}  // namespace game
