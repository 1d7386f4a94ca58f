#pragma once
#include "engine/core/Behaviour.h"

#include <memory>

namespace engine {
class Material;
}

namespace game {

// Sweeps the main texture of the particle material on its object once each time it is enabled: the offset runs
// from (0, 0) to (-0.7, 0) in half a second.
class ScanLightByMat final : public engine::Behaviour
{
public:
    static constexpr float SweepSeconds = 0.5f;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    std::shared_ptr<engine::Material> _thisMat;  // the renderer's own copy, shared with it
};

}  // namespace game
