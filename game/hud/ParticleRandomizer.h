#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Kept on effect templates that carry it; it does nothing.
class ParticleRandomizer final : public engine::Behaviour
{};

}  // namespace game
