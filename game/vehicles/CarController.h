#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <array>
#include <memory>
#include <vector>

namespace engine {
class Light;
class Material;
class ParticleSystem;
class Rigidbody;
class SceneObject;
class Transform;
class WheelCollider;
}  // namespace engine

namespace game::vehicles {

enum class WheelDriveType
{
    FrontDrive = 0,
    BackDrive = 1,
    AllDrive = 2,
};

// A drivable car: a rigid body on four wheel colliders (0 front left, 1 front right, 2 and 3 rear) with motor
// torque by drive type and gear, speed-limited steering, brakes, a hand brake that loosens the tyres' side grip,
// a body force that keeps it on the road, brake and reverse lights and road smoke. InputSystem feeds Move; the
// AudioController on the same object writes the gear.
class CarController final : public engine::Behaviour
{
public:
    static constexpr float MphPerMetrePerSecond = 2.2369363f;

    bool canControl = false;
    WheelDriveType driveType = WheelDriveType::BackDrive;
    std::array<engine::Ref<engine::WheelCollider>, 4> Wheel_Colliders;
    std::vector<engine::Ref<engine::Transform>> Wheel_Transforms;
    engine::Ref<engine::Transform> steeringWheel;
    engine::Ref<engine::SceneObject> driverModel;
    float currentSpeed = 0.0f;  // mph
    float enginePower = 1400.0f;
    float brakePower = 1400.0f;
    std::vector<float> gearsPower;  // torque factor per gear, one per gear of the sound model
    float maxSteer = 43.0f;         // degrees
    float steerSpeed = 10.0f;
    float maxSpeed = 74.0f;  // mph from which the drag rises
    float slipFriction = 0.3f;
    engine::Ref<engine::Transform> COM;
    float normalFriction = 1.0f;  // taken from wheel 3 at start
    float throttleInput = 0.0f, steerInput = 0.0f;
    bool handBrake = false;
    engine::Vector3 velocity, localVel;  // m/s
    bool isReversing = false;
    engine::Ref<engine::Rigidbody> rigid;
    std::vector<engine::Ref<engine::Light>> brakeLights, reverseLights, frontLights;
    std::shared_ptr<engine::Material> backLightMaterial;
    engine::Ref<engine::ParticleSystem> roadParticle;
    float smokeSpeedLimit = 30.0f;  // mph
    float distance = 5.0f, height = 3.0f, offset = 1.0f;
    engine::Ref<engine::Transform> forcePoint;
    float bodyForce = 43.0f;
    bool isGrounded = false;
    bool isChangingGear = false;  // set by the engine sound during a shift
    engine::Quaternion lastRotation;
    int currentGear = 0;  // written every frame by the AudioController
    bool isMobile = false;
    float engineRPM = 0.0f;

    void Move(float motor, float steer, bool hand);
    void SlipFriction();
    void NormalFriction();
    void StopCar();
    void ToggleFrontLight(bool on);
    // kind 0: the brake lights, 1: the reverse lights.
    void LightIntensity(int kind, float value);
    void EngineRPMCalculation();

protected:
    void Start() override;
    void Update() override;

private:
    engine::Routine StoreRotation();
    void ApplyBodyForce();
    void EngineStep();
    void DriveWheels();
    void SteerWheels();
    void BrakesAndLights();
    void SetBrakeState(float lights, float intensity);
    void ReadMotion();
    void FollowWheels();
    bool IsDriven(int wheel) const;
    float GearPower();
    void SetSidewaysStiffness(float extremumSlip, float stiffness);

    bool reportedGears = false;
};

}  // namespace game::vehicles
