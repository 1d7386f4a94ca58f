#pragma once
#include "engine/core/Behaviour.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game::samples {

class ThirdPersonOrbitCam;

// The sample levels' aiming-speed slider: ten times the camera's aiming speed, kept in the preference
// "aimingSpeed".
class SliderHandler : public engine::Behaviour
{
public:
    engine::Slider* slider = nullptr;
    ThirdPersonOrbitCam* cam = nullptr;

    void OnValueChanged(float value);

protected:
    void Start() override;

private:
    void ShowValue(float value);
};

}  // namespace game::samples
