#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// The player's taunt control of the team and one-on-one matches: Tab opens and closes the list of six taunts,
// keypad 1 to 6 sends one (the on-screen buttons are bound to those keys).
class Mocking : public engine::Behaviour
{
public:
    static constexpr int PhizCount = 6;

    engine::Ref<engine::SceneObject> _mocking;        // the whole control
    engine::Ref<engine::SceneObject> _mockingParent;  // the six taunt buttons

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game
