#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Light;
}

namespace game {

// Drives its light's intensity from a curve over 0..1, repeated every GraphScaleX seconds.
class LightBehaviorAuto final : public engine::Behaviour
{
public:
    engine::AnimationCurve LightCurve;
    float GraphScaleX = 1.0f;  // cycle length, seconds
    float GraphScaleY = 1.0f;  // the curve's value is divided by this
    float startTime = 0.0f;
    engine::Ref<engine::Light> lightSource;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace game
