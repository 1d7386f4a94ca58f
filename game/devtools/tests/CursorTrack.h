#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Transform;
}

namespace game::devtools {

// Keeps a gun on the pointer's ray from the main camera, aimed at whatever the ray meets.
class CursorTrack : public engine::Behaviour
{
public:
    engine::Transform* gun = nullptr;
    float camRayLength = 100.0f;

protected:
    void Update() override;
};

}  // namespace game::devtools
