#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game::vehicles {

// A volume by the car where the player would get in or out; it notices the player and does nothing yet.
class CarTrigger final : public engine::Behaviour
{
public:
    engine::Ref<engine::Transform> exitPoint;
    engine::Ref<engine::Transform> carParent;

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool playerInside = false;
};

}  // namespace game::vehicles
