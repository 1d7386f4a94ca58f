#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace content {

// The scene camera of the car and boat scenes: it trails its target from behind and above, turning with it, and
// looks a little over it.
class ChaseCamera final : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> target;
    float distance = 7.0f;  // metres behind
    float height = 3.0f;    // metres above
    float lookAbove = 1.0f;
    float smoothing = 4.0f;  // per second

protected:
    void LateUpdate() override;
};

}  // namespace content
