#pragma once
#include "engine/core/Vector2.h"

namespace engine {

enum class TouchPhase
{
    Began,
    Moved,
    Stationary,
    Ended,
    Canceled
};

/// One finger in one frame. A finger shows Began in its first frame and Ended (or Canceled) in its last; a tap
/// shorter than a frame shows both, in two frames.
struct Touch
{
    int fingerId = 0;        // the lowest id free when the finger went down; stable while it stays down
    Vector2 position;        // screen pixels from the bottom-left corner
    Vector2 deltaPosition;   // since the previous frame
    float deltaTime = 0.0f;  // unscaled seconds since the previous frame
    int tapCount = 1;
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
