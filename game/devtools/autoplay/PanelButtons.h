#pragma once

namespace engine {
class Button;
}

namespace game {

class UIBase;

// Which button the auto-player presses on the panel on top: go on to the battle, collect the reward, close the
// card, keep fighting rather than quit. None when the panel needs no press (it counts down on its own).
// `startBattle` says whether the home tab's start button counts.
engine::Button* PanelButtonToPress(UIBase* top, bool startBattle);

// A left click on the button's object, delivered through the current event system as a tap would be.
bool ClickThroughEventSystem(engine::Button& button);

}  // namespace game
