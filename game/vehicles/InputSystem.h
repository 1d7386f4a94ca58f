#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace game::vehicles {

class CarController;

enum class ControllerType
{
    Xbox360 = 0,
    Keyboard = 1,
};

// Drives the first car of the scene from the keyboard or a gamepad through the engine's input axes ("Vertical",
// "Horizontal", the triggers), with Space or the gamepad's button 1 as the hand brake.
class InputSystem final : public engine::Behaviour
{
public:
    engine::Ref<CarController> controller;
    ControllerType inputType = ControllerType::Keyboard;
    float motorInput = 0.0f;
    float steerInput = 0.0f;
    bool handBrake = false;
    bool reversing = false;

    void UpdateController(CarController* car);

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine FindCar();
    float ReadMotor() const;
};

}  // namespace game::vehicles
