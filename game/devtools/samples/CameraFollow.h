#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game::samples {

// The side-on camera of the sample levels: it trails its target at a fixed offset and stops following in depth
// inside a "Finish" trigger.
class CameraFollow : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> target;
    float smoothing = 5.0f;
    bool zMove = true;
    engine::Vector3 offset;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void Start() override;
    void FixedUpdate() override;
};

}  // namespace game::samples
