#pragma once
#include "engine/core/Behaviour.h"

#include <deque>
#include <string>
#include <vector>

namespace game {

// Presses buttons (or any other tappable control: a toggle, a dropdown and its rows) by object name (or path), one
// after another, once start-up has brought up the menu: a developer's way to open any panel from the command line and
// look at it, or to pick a setting such as the language. Each press goes through the event system as a tap
// does; a name that no active button answers to within `giveUpAfter` seconds is reported and skipped. Lives on an
// object that survives scene loads.
class ButtonPresser : public engine::Behaviour
{
public:
    static constexpr float PressEvery = 0.8f;  // unscaled seconds between presses, so each panel opens first

    // Puts a presser for `names` on a new object that survives scene loads.
    static ButtonPresser* Create(std::vector<std::string> names);
    // "a,b,c" as its names; empty parts are dropped.
    static std::vector<std::string> SplitNames(const std::string& list);

    std::size_t Left() const { return names.size(); }

    float giveUpAfter = 30.0f;  // unscaled seconds; long enough for a battle to load

protected:
    void Update() override;

private:
    void PressNext();

    std::deque<std::string> names;
    bool menuSeen = false;
    float waited = 0.0f;  // since the last press
    float lookingFor = 0.0f;
};

}  // namespace game
