#pragma once
#include "engine/core/Behaviour.h"

namespace game::vehicles {

// Marks a car's settings object; it has no behaviour of its own.
class CarSettings final : public engine::Behaviour
{};

}  // namespace game::vehicles
