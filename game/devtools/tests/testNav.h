#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class NavMeshAgent;
}

namespace game::devtools {

// Sends a nav-mesh agent to the floor point under the pointer at each left click.
class testNav : public engine::Behaviour
{
public:
    static constexpr float RayLength = 100.0f;

    engine::NavMeshAgent* nav = nullptr;

protected:
    void Start() override;
    void Update() override;
};

}  // namespace game::devtools
