#pragma once
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/framework/ui/UIBase.h"

namespace game {

// Asks before leaving a running battle: yes reports the quit and returns to the menu, no resumes the battle.
class UIQuitTipsPanel : public UIBase
{
public:
    engine::Ref<engine::Button> _yesBtn;
    engine::Ref<engine::Button> _noBtn;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;
    void Yes();
    void No();

    // The battle royale's bag keeps its first half when the player quits.
    static void HalveChickenBag();

protected:
    void Start() override;
};

}  // namespace game
