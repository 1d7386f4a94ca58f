#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {
class CustomEntityLogic;
}

namespace game::devtools {

// Lists the bones of the skinned mesh on its object in the log when Space is pressed; takes its object's buff host.
class RigBoneTest : public engine::Behaviour
{
public:
    engine::Ref<CustomEntityLogic> _logic;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game::devtools
