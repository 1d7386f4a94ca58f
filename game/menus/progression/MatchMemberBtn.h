#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

// A team-size button of the team lobby: index 0, 1 or 2 for 3, 4 or 5 a side, kept in the save.
class MatchMemberBtn : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _select;
    engine::Ref<engine::SceneObject> _unSelect;
    int _Count = 0;

    void Init(int index);
    // Selected look at full strength for the chosen index, else the unselected look at half.
    void SetState(int chosenIndex);
    void ChooseThis();
};

}  // namespace game
