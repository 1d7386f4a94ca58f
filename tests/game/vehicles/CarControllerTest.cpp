/*
 * Steps the content's car frame by frame and checks its wheel forces, lights, gears, sounds and
 * handling. The fixture lets the car settle on flat ground before each test starts. Some tests
 * write inputs and motion straight into the controller; others add an input component and script
 * keys or axes, so that a value travels from the input through the controller to the wheels. The
 * controller's fields are the state shared by all parts: the audio component reads the speed there
 * and writes the gear back. The parameterized suites build a new car for each row of their tables.
 */
#include "game/vehicles/CarController.h"
#include "content/ContentRegistry.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "game/vehicles/AudioController.h"
#include "game/vehicles/InputSystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::KeyCode;
using engine::SceneObject;
using engine::Vector3;
using game::vehicles::AudioController;
using game::vehicles::CarController;
using game::vehicles::WheelDriveType;

constexpr float Frame = 0.02f;  // the game runs at 50 frames a second

// The scene's car on a wide flat ground, settled on its springs.
class CarTest : public testing_support::EngineFixture
{
protected:
    CarTest()
    {
        content::RegisterContent();
        SceneObject* ground = SceneObject::Create("Ground");
        // The box is 1 m thick and centred at −0.5, so its top face lies at y = 0.
        ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {1000.0f, 1.0f, 1000.0f};
        car = engine::Instantiate(content::CarPath, nullptr);
        controller = car->GetComponent<CarController>();
        audio = car->GetComponent<AudioController>();
        // Given by hand so that a test can drive at once; EnableAudio takes control away and
        // returns it only after its start delay.
        controller->canControl = true;
        RunFor(1.0f, Frame);
    }

    // Wheels 0 and 1 are the front pair, which steers; 2 and 3 are the rear pair.
    engine::WheelCollider& Wheel(int i) { return *controller->Wheel_Colliders[std::size_t(i)]; }
    // Heading in degrees. It wraps at a full turn, so the difference of two readings must be
    // brought into 0 to 360 before it is compared.
    float Yaw() { return car->GetTransform()->GetEulerAngles().y; }
    // One frame whose engine step sees these inputs and this motion.
    void StepWith(float throttle, float steer, bool hand, float mph, bool reversing, float delta = Frame)
    {
        // The car itself stands still, so speed and direction are written by hand just before the
        // frame that reads them. A test that takes a second step passes them again.
        controller->Move(throttle, steer, hand);
        controller->currentSpeed = mph;
        controller->isReversing = reversing;
        RunFrames(1, delta);
    }

    SceneObject* car = nullptr;
    CarController* controller = nullptr;
    AudioController* audio = nullptr;
};

// The expected angle is 43 × 10 × delta × input degrees, held within 43 ÷ (mph ÷ 30) to either
// side.
struct SteerCase
{
    float mph;
    float delta;
    float input;
    float expected;
};

class CarSteeringTest : public CarTest, public ::testing::WithParamInterface<SteerCase>
{};

TEST_P(CarSteeringTest, TurnsTheFrontWheelsByInputAndFrameTimeWithinTheSpeedLimit)
{
    const SteerCase& c = GetParam();
    // One step on a new car, so no angle from an earlier input is mixed in.
    StepWith(0.0f, c.input, false, c.mph, false, c.delta);
    EXPECT_NEAR(Wheel(0).steerAngle, c.expected, 0.01f);
    EXPECT_NEAR(Wheel(1).steerAngle, c.expected, 0.01f);
    EXPECT_EQ(Wheel(2).steerAngle, 0.0f);
}

// A delta of 0.1 asks for the full 43 degrees, which brings out the speed limit; the rows with
// 0.02 stay below it. In the last row the limit is 43 ÷ (120 ÷ 30) = 10.75.
INSTANTIATE_TEST_SUITE_P(Car, CarSteeringTest,
                         ::testing::Values(SteerCase{0.0f, 0.02f, 1.0f, 8.6f},     // 43 × 10 × 0.02
                                           SteerCase{0.0f, 0.1f, 1.0f, 43.0f},     // no limit at a standstill
                                           SteerCase{60.0f, 0.1f, 1.0f, 21.5f},    // 43 ÷ (60 ÷ 30)
                                           SteerCase{60.0f, 0.1f, -1.0f, -21.5f},  // both ways
                                           SteerCase{60.0f, 0.02f, 0.5f, 4.3f},    // within the limit
                                           SteerCase{120.0f, 0.1f, 1.0f, 10.75f}));

struct BrakeCase
{
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    float throttle;
    bool hand;
    // Gives the direction of motion, because the speed is 20 in every row and carries no sign.
    bool reversing;
    float front, rear;    // brake torques
    float brakeLight;     // intensity of the brake lights
    float reverseLight;   // intensity of the reverse light
    float backIntensity;  // the tail strip's "_Intensity"
};

class CarBrakeTest : public CarTest, public ::testing::WithParamInterface<BrakeCase>
{};

TEST_P(CarBrakeTest, BrakesAndLightsFollowThrottleAgainstTheMotion)
{
    const BrakeCase& c = GetParam();
    // A throttle against the motion brakes, and one along it drives. At 20 mph the car counts as
    // moving, so −1 brakes while it rolls forward but drives when it is reversing.
    StepWith(c.throttle, 0.0f, c.hand, 20.0f, c.reversing);
    EXPECT_FLOAT_EQ(Wheel(0).brakeTorque, c.front);
    EXPECT_FLOAT_EQ(Wheel(1).brakeTorque, c.front);
    EXPECT_FLOAT_EQ(Wheel(2).brakeTorque, c.rear);
    EXPECT_FLOAT_EQ(Wheel(3).brakeTorque, c.rear);
    for (const auto& light : controller->brakeLights)
        EXPECT_FLOAT_EQ(light->intensity, c.brakeLight);
    // front() needs a car with at least one reverse light.
    EXPECT_FLOAT_EQ(controller->reverseLights.front()->intensity, c.reverseLight);
    EXPECT_FLOAT_EQ(controller->backLightMaterial->GetFloat("_Intensity"), c.backIntensity);
}

// The pedal scales 1400 at the front, and the rear gets half of that: −0.5 gives 700 and 350. The
// hand brake puts the full 1400 on the rear pair alone. In the Reverse row pedal and motion agree,
// so the brakes and brake lights stay off and the reverse light comes on.
INSTANTIATE_TEST_SUITE_P(
    Car, CarBrakeTest,
    ::testing::Values(BrakeCase{"BackPedalForward", -1.0f, false, false, 1400.0f, 700.0f, 1.0f, 0.0f, 1.0f},
                      BrakeCase{"HalfPedal", -0.5f, false, false, 700.0f, 350.0f, 1.0f, 0.0f, 1.0f},
                      BrakeCase{"GasWhileRollingBack", 1.0f, false, true, 1400.0f, 700.0f, 1.0f, 0.0f, 1.0f},
                      BrakeCase{"Reverse", -1.0f, false, true, 0.0f, 0.0f, 0.0f, 1.0f, 0.3f},
                      BrakeCase{"Gas", 1.0f, false, false, 0.0f, 0.0f, 0.0f, 0.0f, 0.3f},
                      BrakeCase{"HandBrakeOnlyDrivenWheels", 0.0f, true, false, 0.0f, 1400.0f, 1.0f, 0.0f, 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CarTest, HandBrakeAfterBackPedalReleasesTheUndrivenWheels)
{
    // Leaves brake torque on all four wheels. The hand brake step must then clear the front pair,
    // which it doesn't hold itself; otherwise the old 1400 would stay there.
    StepWith(-1.0f, 0.0f, false, 20.0f, false);
    StepWith(0.0f, 0.0f, true, 20.0f, false);
    EXPECT_EQ(Wheel(0).brakeTorque, 0.0f);
    EXPECT_EQ(Wheel(2).brakeTorque, 1400.0f);
}

struct DriveCase
{
    WheelDriveType type;
    float throttle;
    // Motor torque for each wheel, in the order of Wheel_Colliders.
    float expected[4];
};

class CarDriveTest : public CarTest, public ::testing::WithParamInterface<DriveCase>
{};

TEST_P(CarDriveTest, DrivesTheDriveTypesWheelsWithGearTorqueClampedInReverse)
{
    const DriveCase& c = GetParam();
    controller->driveType = c.type;
    // Gear 0 alone gets 0.8, so a forward torque of 1120 shows that its entry was used; another
    // gear's 0.5 would give 700.
    controller->gearsPower = std::vector<float>(20, 0.5f);
    controller->gearsPower[0] = 0.8f;
    // At a standstill a throttle of −1 gives backward motor torque; at 20 mph forward the same
    // pedal brakes, as the brake table shows.
    StepWith(c.throttle, 0.0f, false, 0.0f, false);
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(Wheel(i).motorTorque, c.expected[i]) << "wheel " << i;
}

// Torque is 1400 × gear factor × throttle, so half throttle gives 1400 × 0.8 × 0.5 = 560. AllDrive
// doesn't split it: each of the four wheels gets the full 1120.
INSTANTIATE_TEST_SUITE_P(Car, CarDriveTest,
                         ::testing::Values(DriveCase{WheelDriveType::BackDrive, 1.0f, {0, 0, 1120, 1120}},
                                           DriveCase{WheelDriveType::FrontDrive, 0.5f, {560, 560, 0, 0}},
                                           DriveCase{WheelDriveType::AllDrive, 1.0f, {1120, 1120, 1120, 1120}},
                                           // −1400 × 0.8 is held to half the engine's power backwards
                                           DriveCase{WheelDriveType::BackDrive, -1.0f, {0, 0, -700, -700}}));

TEST_F(CarTest, DragRisesFromTheTopSpeed)
{
    // The constant turns metres per second into mph, the unit of currentSpeed, so 33.6 m/s is
    // about 75 mph. The second step, at 73 mph, shows that the drag drops again below the top
    // speed.
    StepWith(0.0f, 0.0f, false, 33.6f * CarController::MphPerMetrePerSecond, false);
    EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->drag, 0.3f);
    StepWith(0.0f, 0.0f, false, 73.0f, false);
    EXPECT_FLOAT_EQ(car->GetComponent<engine::Rigidbody>()->drag, 0.1f);
}

TEST_F(CarTest, AGearBeyondTheTableUsesTheLastGearAndSaysSo)
{
    // Two entries make gear 7 out of range. The last one applies, so the torque is 1400 × 0.5 =
    // 700.
    controller->gearsPower = {1.0f, 0.5f};
    audio->SetEnabled(false);  // it would write its own gear back
    controller->currentGear = 7;
    StepWith(1.0f, 0.0f, false, 0.0f, false);
    EXPECT_FLOAT_EQ(Wheel(2).motorTorque, 700.0f);
    EXPECT_TRUE(log.HasError("has no power for gear 7"));
}

TEST_F(CarTest, HandBrakeLoosensEverySideGripUntilReleased)
{
    SceneObject* driver = SceneObject::Create("Driver");
    auto* input = driver->AddComponent<game::vehicles::InputSystem>();
    // Nobody assigns the controller here: the input component has to find the car by itself within
    // these frames.
    RunFrames(2, Frame);
    ASSERT_EQ(input->controller.Get(), controller);
    auto& keys = engine::InputSystem::Get().GetScripted();
    keys.PressKey(KeyCode::Space);
    // Gives the key time to pass through the input component and the controller to the wheels.
    RunFrames(2, Frame);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(Wheel(i).sidewaysFriction.stiffness, 0.3f);
        EXPECT_FLOAT_EQ(Wheel(i).sidewaysFriction.extremumSlip, 0.0f);
    }
    EXPECT_TRUE(controller->handBrake);
    keys.ReleaseKey(KeyCode::Space);
    RunFrames(2, Frame);
    for (int i = 0; i < 4; ++i) {
        // Compared with the controller's own field, so retuning the car's normal grip doesn't
        // break the test.
        EXPECT_FLOAT_EQ(Wheel(i).sidewaysFriction.stiffness, controller->normalFriction);
        EXPECT_FLOAT_EQ(Wheel(i).sidewaysFriction.extremumSlip, 0.2f);
    }
}

// The gearbox of the engine sound, fed with speeds while the car itself stands still.
class CarGearTest : public CarTest
{
protected:
    CarGearTest()
    {
        // With the controller off, its update can't replace the speed and ground flag written by
        // the tests, and the audio component alone moves the gears.
        controller->SetEnabled(false);
        // Needed because the gear is frozen while the car is in the air.
        controller->isGrounded = true;
    }
    void Hold(float mph, float seconds)
    {
        controller->currentSpeed = mph;
        RunFor(seconds, Frame);
    }
};

TEST_F(CarGearTest, ShiftsUpAbove15MphAGearAndDownBelowOneGearAtATime)
{
    // Gear n covers 15 × n to 15 × (n + 1) mph, so 14 stays in gear 0 and 16 belongs to gear 1.
    Hold(14.0f, 0.5f);
    EXPECT_EQ(controller->currentGear, 0);
    Hold(16.0f, 0.1f);
    EXPECT_TRUE(controller->isChangingGear) << "the shift takes its delay";
    Hold(16.0f, 0.4f);
    EXPECT_EQ(controller->currentGear, 1);
    EXPECT_FALSE(controller->isChangingGear);
    // From 1 to 3 takes two shifts of 0.3 s.
    Hold(50.0f, 0.36f);
    // 0.36 s holds one shift of 0.3 s but not two. The next 0.5 s brings the total to 0.86 s, past
    // the 0.6 s that both need.
    EXPECT_EQ(controller->currentGear, 2);
    Hold(50.0f, 0.5f);
    EXPECT_EQ(controller->currentGear, 3);
    Hold(50.0f, 1.0f);
    EXPECT_EQ(controller->currentGear, 3) << "45 to 60 mph is gear 3";
    Hold(40.0f, 0.1f);
    EXPECT_EQ(controller->currentGear, 2);
    // Both downshifts fit into 0.2 s, so going down doesn't wait 0.3 s a gear as going up does.
    Hold(5.0f, 0.2f);
    EXPECT_EQ(controller->currentGear, 0);
}

TEST_F(CarGearTest, ReversingOnTheGroundIsFirstGearAndTheAirKeepsTheGear)
{
    // Three upshifts take about 0.9 s, so 2 s leaves room to reach gear 3.
    Hold(50.0f, 2.0f);
    ASSERT_EQ(controller->currentGear, 3);
    controller->isGrounded = false;
    // On the ground 100 mph would call for gear 6, so an unchanged 3 shows that the air holds the
    // gear.
    Hold(100.0f, 1.0f);
    EXPECT_EQ(controller->currentGear, 3);
    controller->isGrounded = true;
    controller->isReversing = true;
    // By speed alone 20 mph is gear 1; the 0 comes from reversing.
    Hold(20.0f, 0.1f);
    EXPECT_EQ(controller->currentGear, 0);
}

TEST_F(CarTest, EnablingTheAudioStartsTheEngineAfterASecond)
{
    // The fixture has set canControl to true, so the false below is the work of this call.
    audio->EnableAudio();
    EXPECT_FALSE(controller->canControl);
    RunFor(0.9f, Frame);
    EXPECT_FALSE(controller->canControl);
    EXPECT_FALSE(audio->engineSource->IsPlaying());
    // The two waits, 0.9 s and 1.1 s in total, lie on either side of the one-second start.
    RunFor(0.2f, Frame);
    EXPECT_TRUE(controller->canControl);
    EXPECT_TRUE(audio->engineSource->IsPlaying());
    audio->DisableAudio();
    EXPECT_FALSE(audio->engineSource->IsPlaying());
}

struct PedalCase
{
    game::vehicles::ControllerType type;
    float vertical, rightTrigger, leftTrigger;
    float motor;
};

class CarPedalTest : public CarTest, public ::testing::WithParamInterface<PedalCase>
{};

TEST_P(CarPedalTest, TheInputTypeChoosesTheStickOrTheTriggers)
{
    const PedalCase& c = GetParam();
    auto* input = SceneObject::Create("Driver")->AddComponent<game::vehicles::InputSystem>();
    input->inputType = c.type;
    auto& scripted = engine::InputSystem::Get().GetScripted();
    // All three axes are set in every case, and the input type alone decides which of them count.
    scripted.SetAxis("Vertical", c.vertical);
    scripted.SetAxis("RightTrigger", c.rightTrigger);
    scripted.SetAxis("LeftTrigger", c.leftTrigger);
    RunFrames(3, Frame);
    EXPECT_FLOAT_EQ(input->motorInput, c.motor);
    // The same value in the controller shows that the input component passed it on.
    EXPECT_FLOAT_EQ(controller->throttleInput, c.motor);
}

using game::vehicles::ControllerType;
// The keyboard row ignores the right trigger at 0.9, and the last row ignores the stick. The left
// trigger counts as negative, but only while the right one is at rest: 0.3 and 0.9 give 0.3, not
// −0.6.
INSTANTIATE_TEST_SUITE_P(Car, CarPedalTest,
                         ::testing::Values(PedalCase{ControllerType::Keyboard, 0.5f, 0.9f, 0.0f, 0.5f},
                                           PedalCase{ControllerType::Xbox360, 0.5f, 0.7f, 0.0f, 0.7f},
                                           PedalCase{ControllerType::Xbox360, 0.0f, 0.0f, 0.4f, -0.4f},
                                           PedalCase{ControllerType::Xbox360, 0.0f, 0.3f, 0.9f, 0.3f},
                                           PedalCase{ControllerType::Xbox360, 1.0f, 0.0f, 0.0f, 0.0f}));

class CarCrashTest : public CarTest, public ::testing::WithParamInterface<std::pair<float, bool>>
{};

TEST_P(CarCrashTest, AWallHitAboveTheCrashSpeedSounds)
{
    SceneObject* wall = SceneObject::Create("Wall");
    wall->GetTransform()->SetPosition({0.0f, 1.0f, 8.0f});
    // Half a metre deep and centred at z = 8, so the near face is at 7.75.
    wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 2.0f, 0.5f};
    auto* body = car->GetComponent<engine::Rigidbody>();
    body->SetVelocity({0.0f, 0.0f, GetParam().first});
    // Losing half the speed marks the impact. The 100 frames are 2 s, in which even the 7 m/s case
    // could cover 14 m.
    ASSERT_TRUE(RunUntil([&] { return body->GetVelocity().z < GetParam().first * 0.5f; }, 100, Frame))
        << "the wall stops it";
    RunFrames(2, Frame);
    EXPECT_EQ(audio->collisionSource->IsPlaying(), GetParam().second);
}

// The two speeds, in metres per second, lie on either side of the crash speed.
INSTANTIATE_TEST_SUITE_P(Car, CarCrashTest, ::testing::Values(std::pair{16.0f, true}, std::pair{7.0f, false}));

TEST_F(CarTest, TheHornLoopsUntilStopped)
{
    audio->StartHorn(true);
    RunFor(1.2f, Frame);
    EXPECT_TRUE(audio->hornSource->IsPlaying()) << "past its half-second clip";
    // A second start while the horn sounds must leave it on, not toggle it.
    audio->StartHorn(true);
    EXPECT_TRUE(audio->hornSource->IsPlaying());
    audio->StartHorn(false);
    EXPECT_FALSE(audio->hornSource->IsPlaying());
}

// Keys held through the engine's own input axes, as a player would drive.
TEST_F(CarTest, ScriptedDriveCoversDistanceBrakesToAStopAndTurns)
{
    SceneObject::Create("Driver")->AddComponent<game::vehicles::InputSystem>();
    auto& keys = engine::InputSystem::Get().GetScripted();
    const Vector3 start = car->GetTransform()->GetPosition();

    keys.PressKey(KeyCode::UpArrow);
    RunFor(5.0f, Frame);
    const float travelled = (car->GetTransform()->GetPosition() - start).Magnitude();
    EXPECT_GT(travelled, 30.0f);
    EXPECT_GT(controller->currentSpeed, 25.0f);
    EXPECT_GE(controller->currentGear, 1);
    EXPECT_NEAR(car->GetTransform()->GetPosition().x, start.x, 1.0f) << "straight ahead";

    keys.ReleaseKey(KeyCode::UpArrow);
    keys.PressKey(KeyCode::DownArrow);
    EXPECT_TRUE(RunUntil([&] { return controller->currentSpeed < 1.0f; }, 300, Frame)) << "stops within 6 s";
    EXPECT_FALSE(controller->isReversing);
    // Let go once the car has stopped, because holding the key on would reverse it, as the next
    // test shows.
    keys.ReleaseKey(KeyCode::DownArrow);

    const float yaw = Yaw();
    keys.PressKey(KeyCode::UpArrow);
    keys.PressKey(KeyCode::RightArrow);
    RunFor(4.0f, Frame);
    // Adding 360 keeps the difference positive across the wrap: from 350 to 20 gives 20 − 350 +
    // 360 = 30.
    const float turned = std::fmod(Yaw() - yaw + 360.0f, 360.0f);
    EXPECT_GT(turned, 30.0f) << "turned to the right";
    // The message is built only when the check fails, so front() isn't called on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
    // A small turn to the left, say 10 degrees, would come out as 350 and pass the lower bound;
    // this one rejects it.
    EXPECT_LT(turned, 300.0f);
}

TEST_F(CarTest, ReversesWhenThePedalIsHeldAtAStandstill)
{
    SceneObject::Create("Driver")->AddComponent<game::vehicles::InputSystem>();
    engine::InputSystem::Get().GetScripted().PressKey(KeyCode::DownArrow);
    RunFor(3.0f, Frame);
    EXPECT_TRUE(controller->isReversing);
    // Negative z in the car's own space is backwards.
    EXPECT_LT(controller->localVel.z, -1.0f);
    EXPECT_FLOAT_EQ(controller->reverseLights.front()->intensity, 1.0f);
}

}  // namespace
