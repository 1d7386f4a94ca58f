/*
 * Turns stored driver input into wheel torque, steering, braking and lights once a frame. Move
 * only stores the input; Update applies it while canControl is set. The speed and direction it
 * uses come from the ReadMotion call of the previous Update, so limits and brake decisions run one
 * frame behind the body. The gear is read from currentGear and scales the torque through
 * GearPower. StoreRotation runs beside this as a routine: it sets up the body, then keeps sampling
 * the rotation that the K key restores.
 */
#include "game/vehicles/CarController.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace game::vehicles {

namespace {
constexpr int FrontLeft = 0, RearLeft = 2, RearRight = 3;
constexpr float RotationStoreSeconds = 7.0f;
}  // namespace

void CarController::Move(float motor, float steer, bool hand)
{
    throttleInput = motor;
    steerInput = steer;
    handBrake = hand;
}

void CarController::SlipFriction() { SetSidewaysStiffness(0.0f, slipFriction); }

void CarController::NormalFriction() { SetSidewaysStiffness(0.2f, normalFriction); }

// Replaces the whole sideways curve on each wheel present, so values set on it elsewhere are lost.
// The two callers differ only in slip and stiffness.
void CarController::SetSidewaysStiffness(float extremumSlip, float stiffness)
{
    for (const auto& wheel : Wheel_Colliders)
        if (wheel) wheel->sidewaysFriction = engine::WheelFrictionCurve{extremumSlip, 1.0f, 0.5f, 0.75f, stiffness};
}

// Lasts only while canControl is off, because BrakesAndLights and DriveWheels write the same
// torques and lights again in each controlled frame.
void CarController::StopCar()
{
    for (int i : {RearLeft, RearRight}) {
        if (!Wheel_Colliders[std::size_t(i)]) continue;
        Wheel_Colliders[std::size_t(i)]->brakeTorque = brakePower;
        Wheel_Colliders[std::size_t(i)]->motorTorque = 0.0f;
    }
    LightIntensity(0, 1.0f);
    if (backLightMaterial) backLightMaterial->SetFloat("_Intensity", 1.0f);
    LightIntensity(1, 0.0f);
}

void CarController::ToggleFrontLight(bool on)
{
    for (const auto& light : frontLights)
        if (light) light->SetEnabled(on);
}

void CarController::LightIntensity(int kind, float value)
{
    for (const auto& light : kind == 0 ? brakeLights : reverseLights)
        if (light) light->intensity = value;
}

void CarController::EngineRPMCalculation()
{
    const auto& left = Wheel_Colliders[RearLeft];
    const auto& right = Wheel_Colliders[RearRight];
    if (!left || !right) return;
    // The sign is dropped after the sum, so wheels turning against each other partly cancel. Two
    // wheels at 500 rpm with radius 0.325 give 325, halved to 162.5, divided to 50, and a gear
    // factor of 2 makes it 100.
    engineRPM = std::abs(left->GetRpm() * left->radius + right->GetRpm() * right->radius) * 0.5f / 3.25f * GearPower();
}

void CarController::Start() { StartRoutine(StoreRotation()); }

engine::Routine CarController::StoreRotation()
{
    // Keeps the wheel's own stiffness as the value NormalFriction restores. Read during a
    // hand-brake slide, it would keep slipFriction instead.
    if (const auto& last = Wheel_Colliders[RearRight]) normalFriction = last->sidewaysFriction.stiffness;
    if (const auto& first = Wheel_Colliders[FrontLeft])
        if (engine::Rigidbody* body = first->GetAttachedRigidbody()) body->SetCenterOfMass(engine::Vector3::Zero());
    rigid = GetComponent<engine::Rigidbody>();
    if (rigid) {
        rigid->interpolation = engine::RigidbodyInterpolation::Interpolate;
        // Comes after the zero centre set above, so COM wins where both reach the same body.
        if (COM) rigid->SetCenterOfMass(COM->GetLocalPosition());
    }
    for (;;) {
        lastRotation = GetTransform()->GetRotation();
        co_await engine::WaitForSeconds(RotationStoreSeconds);
    }
}

void CarController::Update()
{
    if (canControl) {
        ApplyBodyForce();
        EngineStep();
    }
    if (roadParticle) roadParticle->emission.enabled = currentSpeed >= smokeSpeedLimit;
    // Rights a car that has turned over.
    if (engine::Input::GetKeyDown(engine::KeyCode::K)) GetTransform()->SetRotation(lastRotation);
    // Runs without control too, so speed, smoke and wheel models still follow a car that is only
    // rolling.
    ReadMotion();
    FollowWheels();
    // The wheel keeps a fixed 10 degree tilt and turns slightly further than the road wheels, the
    // other way in sign: 20 degrees of steer gives -22.
    if (steeringWheel && Wheel_Colliders[FrontLeft])
        steeringWheel->SetRotation(
            GetTransform()->GetRotation() *
            engine::Quaternion::Euler(10.0f, 0.0f, Wheel_Colliders[FrontLeft]->steerAngle * -1.1f));
}

// The force is vertical and weakens with speed. With the default bodyForce the limit is 4300: full
// throttle at 20 mph gives 4300 / -2 = -2150, a downward push, and below 10 mph the clamp holds it
// at -4300. During a gear change the sign flips and the size doubles, so -2150 becomes 4300
// upward.
void CarController::ApplyBodyForce()
{
    if (!rigid) return;
    const float limit = bodyForce * 100.0f;
    // No throttle at a standstill divides zero by zero: then there is no force at all.
    const float raw = limit * throttleInput / (currentSpeed / -10.0f);
    if (std::isnan(raw)) return;
    const float force = engine::Mathf::Clamp(raw, -limit, limit);
    const engine::Vector3 at = forcePoint ? forcePoint->GetPosition() : GetTransform()->GetPosition();
    rigid->AddForceAtPosition(engine::Vector3(0.0f, isChangingGear ? -2.0f * force : force, 0.0f), at);
}

void CarController::EngineStep()
{
    // The motor torque is not cut at maxSpeed; the tripled drag is what holds the car back.
    if (rigid) rigid->drag = currentSpeed >= maxSpeed ? 0.3f : 0.1f;
    DriveWheels();
    SteerWheels();
    BrakesAndLights();
}

// Also decides which wheels the hand brake grips, so a change here affects braking as well as
// drive.
bool CarController::IsDriven(int wheel) const
{
    switch (driveType) {
    case WheelDriveType::FrontDrive:
        return wheel < RearLeft;
    case WheelDriveType::BackDrive:
        return wheel >= RearLeft;
    case WheelDriveType::AllDrive:
        return true;
    }
    return false;
}

// An empty table gives 0, which means no torque and an engineRPM of 0. A gear outside the table
// uses the nearest end, so gear 7 of 5 factors uses the last one, and the error is logged once per
// car rather than each frame. The sign is tested before the cast because a negative gear would
// wrap to a huge index.
float CarController::GearPower()
{
    if (gearsPower.empty()) return 0.0f;
    if (currentGear >= 0 && std::size_t(currentGear) < gearsPower.size()) return gearsPower[std::size_t(currentGear)];
    if (!reportedGears) {
        reportedGears = true;
        engine::Log::Error("CarController on '" + GetSceneObject()->GetPath() + "' has no power for gear " +
                           std::to_string(currentGear) + " (" + std::to_string(gearsPower.size()) +
                           " gears); the nearest gear's power is used.");
    }
    return currentGear < 0 ? gearsPower.front() : gearsPower.back();
}

void CarController::DriveWheels()
{
    // Reverse gets at most half the forward torque. With enginePower 1400, full throttle at factor
    // 2 asks for 2800 and gets 1400, while full reverse at factor 1 asks for -1400 and gets -700.
    // Each driven wheel receives the full result, not a share.
    const float torque =
        engine::Mathf::Clamp(enginePower * throttleInput * GearPower(), -0.5f * enginePower, enginePower);
    for (int i = 0; i < 4; ++i)
        if (IsDriven(i) && Wheel_Colliders[std::size_t(i)]) Wheel_Colliders[std::size_t(i)]->motorTorque = torque;
}

// The steering limit shrinks as speed grows: with maxSteer 43 it is 86 degrees at 15 mph, 43 at 30
// and 21.5 at 60.
void CarController::SteerWheels()
{
    // At a standstill the limit is infinite: the wheels turn freely.
    const float limit = maxSteer / (currentSpeed / 30.0f);
    const float angle =
        engine::Mathf::Clamp(maxSteer * steerInput * steerSpeed * engine::Time::DeltaTime(), -limit, limit);
    for (int i = 0; i < RearLeft; ++i)
        if (Wheel_Colliders[std::size_t(i)]) Wheel_Colliders[std::size_t(i)]->steerAngle = angle;
}

void CarController::BrakesAndLights()
{
    // Throttle opposite to the direction of travel acts as the brake pedal. Rolling forward at
    // throttle -0.5 with brakePower 1400 puts 700 on each front wheel and 350 on each rear one.
    const bool against = (throttleInput < 0.0f && !isReversing) || (throttleInput > 0.0f && isReversing);
    for (int i = 0; i < 4; ++i) {
        engine::WheelCollider* wheel = Wheel_Colliders[std::size_t(i)].Get();
        if (!wheel) continue;
        if (handBrake)
            wheel->brakeTorque = IsDriven(i) ? brakePower : 0.0f;
        else if (against)
            wheel->brakeTorque = std::abs(brakePower * throttleInput * (i < RearLeft ? 1.0f : 0.5f));
        else
            wheel->brakeTorque = 0.0f;
    }
    if (handBrake || against)
        SetBrakeState(1.0f, 1.0f);
    else
        SetBrakeState(0.0f, 0.3f);
    LightIntensity(1, 0.0f);
    // Must stay after the brake state above, because throttle in reverse replaces it, even under
    // the hand brake.
    if (isReversing && throttleInput < 0.0f) {
        SetBrakeState(0.0f, 0.3f);
        LightIntensity(1, 1.0f);
    }
}

void CarController::SetBrakeState(float lights, float intensity)
{
    LightIntensity(0, lights);
    if (backLightMaterial) backLightMaterial->SetFloat("_Intensity", intensity);
}

// The velocity has to be read first, since speed and direction derive from it. Speed is the full
// magnitude, so sliding and falling count too: 10 m/s in any direction is about 22.4 mph. A
// standstill does not count as reversing, and the front left wheel alone decides isGrounded.
void CarController::ReadMotion()
{
    velocity = rigid ? rigid->GetVelocity() : engine::Vector3::Zero();
    currentSpeed = velocity.Magnitude() * MphPerMetrePerSecond;
    localVel = GetTransform()->InverseTransformDirection(velocity);
    isReversing = localVel.z < 0.0f;
    isGrounded = Wheel_Colliders[FrontLeft] && Wheel_Colliders[FrontLeft]->IsGrounded();
}

// Wheel models pair with colliders by index, so both lists must use the same order; a shorter
// model list leaves the remaining colliders without one.
void CarController::FollowWheels()
{
    for (std::size_t i = 0; i < Wheel_Transforms.size() && i < Wheel_Colliders.size(); ++i) {
        if (!Wheel_Transforms[i] || !Wheel_Colliders[i]) continue;
        const auto [position, rotation] = Wheel_Colliders[i]->GetWorldPose();
        Wheel_Transforms[i]->SetPositionAndRotation(position, rotation);
    }
}

}  // namespace game::vehicles
