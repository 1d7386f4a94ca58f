#pragma once
#include "engine/core/Behaviour.h"

namespace game::devtools {

// An empty component some test scenes carry.
class shader : public engine::Behaviour
{};

}  // namespace game::devtools
