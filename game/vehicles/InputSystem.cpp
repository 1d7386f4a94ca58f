/*
 * Polls the input each frame and hands motor, steering and hand brake to one car. Update does
 * nothing until FindCar or UpdateController has supplied that car. Grip is set again from the hand
 * brake in each frame, so releasing it restores normal friction without any remembered state.
 */
#include "game/vehicles/InputSystem.h"

#include "engine/core/Find.h"
#include "engine/input/Input.h"
#include "game/vehicles/CarController.h"

namespace game::vehicles {

void InputSystem::UpdateController(CarController* car) { controller = car; }

void InputSystem::Start() { StartRoutine(FindCar()); }

engine::Routine InputSystem::FindCar()
{
    // At the end of the frame every car of the scene exists.
    co_await engine::WaitForEndOfFrame();
    // Replaces a car passed to UpdateController earlier, so a deliberate choice has to come after
    // this.
    controller = engine::FindObjectOfType<CarController>();
}

void InputSystem::Update()
{
    if (!controller) return;
    motorInput = ReadMotor();
    steerInput = engine::Input::GetAxis("Horizontal");
    handBrake =
        engine::Input::GetKey(engine::KeyCode::JoystickButton1) || engine::Input::GetKey(engine::KeyCode::Space);
    if (handBrake)
        controller->SlipFriction();
    else
        controller->NormalFriction();
    controller->Move(motorInput, steerInput, handBrake);
}

float InputSystem::ReadMotor() const
{
    if (inputType == ControllerType::Keyboard) return engine::Input::GetAxis("Vertical");
    const float right = engine::Input::GetAxis("RightTrigger");
    if (right > 0.0f) return right;
    const float left = engine::Input::GetAxis("LeftTrigger");
    return left > 0.0f ? -left : 0.0f;
}

}  // namespace game::vehicles
