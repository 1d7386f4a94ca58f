#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Marks the timed box of a layout; it has no behaviour of its own.
class TimeReward : public engine::Behaviour
{};

}  // namespace game
