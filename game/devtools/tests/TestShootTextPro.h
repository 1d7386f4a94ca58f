#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game {
class ShootTextProController;
}

namespace game::devtools {

// Shows a floating number over its own object from the number keys: 1 a delayed burst "+12345", 2 a plain
// "+678910" at once, both red.
class TestShootTextPro : public engine::Behaviour
{
public:
    engine::Ref<ShootTextProController> shootTextProController;

protected:
    void Update() override;
};

}  // namespace game::devtools
