#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

namespace game {

// A blob shadow that sits on the ground under a character's hips, and hides where no ground is found.
class ShadowFollow final : public engine::Behaviour
{
public:
    static constexpr float RayLength = 10.0f;
    static constexpr float Lift = 0.01f;  // above the ground, so it never fights with it

    engine::Ref<engine::Transform> hipsTr;
    int groundLayer = 0;  // layer mask of the ground

protected:
    void Update() override;

private:
    // Hides the drawing only: the object stays active so that the check keeps running.
    void Show(bool shown);
};

}  // namespace game
