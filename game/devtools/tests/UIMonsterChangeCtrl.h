#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game::devtools {

// A row of numbered buttons that shows one monster of "MonsterParent" at a time.
class UIMonsterChangeCtrl : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> _monsterParent;

    // Only the child of "MonsterParent" at `index` stays shown.
    void ChangeMonster(int index);

protected:
    void Start() override;

private:
    void OnButtonClick(engine::SceneObject* button);
};

}  // namespace game::devtools
