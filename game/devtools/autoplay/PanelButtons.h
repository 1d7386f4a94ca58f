#pragma once

#include "game/battle/BattleEntry.h"
#include "game/framework/ui/UIPanelType.h"

#include <optional>

namespace engine {
class Button;
class SceneObject;
class Selectable;
}  // namespace engine

namespace game {

class UIBase;
class UIMainContentPanel;

// The menu's home tab, once it has been made.
UIMainContentPanel* HomeTab();

// The lobby a requested battle starts from in the menus (a battle on a chosen scene starts directly).
std::optional<UIPanelType> LobbyOf(const BattleEntry::Request& request);

// Which button the auto-player presses on the panel on top: go on to the battle, collect the reward, close the
// card, keep fighting rather than quit, start the match of the lobby on top. None when the panel needs no press (it
// counts down on its own). `startBattle` says whether the home tab's start button and the arena's challenge count.
engine::Button* PanelButtonToPress(UIBase* top, bool startBattle);

// A left click on the control's object (a button, toggle, dropdown...), delivered through the current event system
// as a tap would be; false for a control that is hidden or not interactable.
bool ClickThroughEventSystem(engine::Selectable& control);
// The same tap on any object that takes clicks (a bag cell).
bool TapThroughEventSystem(engine::SceneObject& object);

}  // namespace game
