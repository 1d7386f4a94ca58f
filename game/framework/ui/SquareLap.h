#pragma once
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

// An endless linear lap of a light round a square: through (h, h), (-h, h), (-h, -h), (h, -h) and back in local
// coordinates, `seconds` a lap, starting again at the first corner each lap. A negative h starts opposite.
engine::Tween SquareLap(engine::Transform* light, float h, float seconds);

}  // namespace game
