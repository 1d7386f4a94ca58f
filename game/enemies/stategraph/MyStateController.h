#pragma once
#include "game/enemies/stategraph/StateController.h"

namespace game::stategraph {

// The controller the soldier templates carry; nothing of its own.
class MyStateController : public StateController
{};

}  // namespace game::stategraph
