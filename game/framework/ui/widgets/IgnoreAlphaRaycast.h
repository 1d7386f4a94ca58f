#pragma once
#include "engine/core/Behaviour.h"

namespace game {

// Lets pointer events pass through the nearly transparent pixels (alpha below 0.1) of the image on its object.
class IgnoreAlphaRaycast final : public engine::Behaviour
{
public:
    static constexpr float MinimumAlpha = 0.1f;

protected:
    void Start() override;
};

}  // namespace game
