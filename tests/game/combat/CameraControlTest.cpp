/*
 * Drives walking, jumping and looking on a spawned player rig through scripted axes and buttons,
 * then reads the outcome from transforms. The fixture constructor spawns the rig, so a test starts
 * with it already landed; it sets input, runs simulated time and compares positions or angles. Yaw
 * is read from the rig itself, pitch from the local angles of its arms. An axis holds its value
 * until it is set again, so input left on carries over into the next run of frames.
 */
#include "game/combat/CameraControl.h"

#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "game/combat/WeaponManager.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/combat/CombatFixture.h"

namespace combat_test {
namespace {

using engine::Vector3;

class CameraControlTest : public CombatFixture
{
protected:
    CameraControlTest() { SpawnRig(); }
    Vector3 At() const { return rig->GetTransform()->GetPosition(); }
};

TEST_F(CameraControlTest, WalksAtTheMoveSpeedAlongTheBodysFacing)
{
    look->movementSpeed = game::CameraControl::MoveSpeedOf(150.0f);
    EXPECT_FLOAT_EQ(look->movementSpeed, 6.5f);
    const Vector3 start = At();
    Input().SetAxis("Vertical", 1.0f);
    RunFor(1.0f);
    Input().SetAxis("Vertical", 0.0f);
    // At 6.5 units a second for one second the walk covers about 6.5 along z. The body has not
    // been turned, so x must stay where it was.
    EXPECT_NEAR(At().z - start.z, 6.5f, 0.25f);
    EXPECT_NEAR(At().x, start.x, 0.01f);
}

TEST_F(CameraControlTest, JumpsOnlyFromTheGroundAndRisesOnePointTwoMetres)
{
    const float ground = At().y;
    Input().PressButton("Jump");
    RunFor(0.3f);
    Input().ReleaseButton("Jump");
    EXPECT_GT(At().y - ground, 0.9f);  // the rise, less what gravity took meanwhile
    const float top = At().y;
    // The button was released after the rise, so this counts as a fresh press; a jump accepted
    // here would lift the rig above the recorded top.
    Tap("Jump");  // in the air: no second jump
    EXPECT_LE(At().y, top + 0.01f);
    RunFor(1.5f);
    EXPECT_NEAR(At().y, ground, 0.05f);
}

TEST_F(CameraControlTest, LooksWithTheMouseAxesWithinThePitchAndYawLimits)
{
    // Degrees per frame: one second of look input turns the smoothed speed toward it.
    Input().SetAxis("Mouse X", 1.0f);
    RunFor(1.0f);
    Input().SetAxis("Mouse X", 0.0f);
    EXPECT_GT(rig->GetTransform()->GetEulerAngles().y, 60.0f);

    Input().SetAxis("Mouse Y", 5.0f);  // far past the limit upwards
    RunFor(2.0f);
    Input().SetAxis("Mouse Y", 0.0f);
    RunFrames(1);
    const float pitch = look->arms->GetTransform()->GetLocalEulerAngles().x;
    // Angles can come back as 0 to 360, so a reading above 180 is shifted down: 350 becomes -10
    // and can be compared with a negative limit.
    EXPECT_NEAR(pitch > 180.0f ? pitch - 360.0f : pitch, look->minYValue, 0.01f);

    ASSERT_TRUE(look->SetMinXValue("-30"));
    ASSERT_TRUE(look->SetMaxXValue("30"));
    // Text that is not a number is refused and the earlier limit of 30 stays in force, as the next
    // check shows.
    EXPECT_FALSE(look->SetMaxXValue("thirty"));
    EXPECT_FLOAT_EQ(look->maxXValue, 30.0f);
    Input().SetAxis("Mouse X", -3.0f);
    RunFor(1.0f);
    Input().SetAxis("Mouse X", 0.0f);
    const float yaw = rig->GetTransform()->GetLocalEulerAngles().y;
    EXPECT_NEAR(yaw > 180.0f ? yaw - 360.0f : yaw, -30.0f, 0.01f);
}

TEST_F(CameraControlTest, TheSettingsSensitivityScalesTheLook)
{
    const auto turnFor = [&](float sensitivity) {
        game::SaveData::Instance().SystemData.SensitivityValue = sensitivity;
        // Each measurement starts from yaw zero, otherwise the turn of the previous call would be
        // added to this one.
        rig->GetTransform()->SetEulerAngles({0.0f, 0.0f, 0.0f});
        Input().SetAxis("Mouse X", 0.2f);
        RunFor(0.5f);
        Input().SetAxis("Mouse X", 0.0f);
        RunFor(0.5f);  // the smoothed speed settles back to rest
        const float yaw = rig->GetTransform()->GetEulerAngles().y;
        return yaw > 180.0f ? yaw - 360.0f : yaw;
    };
    const float middle = turnFor(0.5f);
    const float fast = turnFor(1.0f);
    const float slow = turnFor(0.0f);
    // The middle turn is the divisor below, so a rig that hardly turned must stop the test here.
    ASSERT_GT(middle, 1.0f);
    // The expected factors lie on one line, 0.2 + 1.6 × sensitivity: 0 gives 0.2, 0.5 gives 1 and
    // 1 gives 1.8.
    EXPECT_NEAR(fast / middle, 1.8f, 0.05f);
    EXPECT_NEAR(slow / middle, 0.2f, 0.05f);
    EXPECT_FLOAT_EQ(game::CameraControl::SensitivityScale(0.5f), 1.0f);
}

TEST_F(CameraControlTest, AFrozenPlayerLooksButDoesNotWalk)
{
    holder->Freeze(2.0f);
    const Vector3 start = At();
    Input().SetAxis("Vertical", 1.0f);
    Input().SetAxis("Mouse X", 1.0f);
    RunFor(1.0f);
    EXPECT_NEAR(At().z, start.z, 0.01f);
    EXPECT_GT(rig->GetTransform()->GetEulerAngles().y, 10.0f);
    // One second plus this 1.5 exceeds the two-second freeze. The vertical axis is still held, so
    // walking resumes without new input.
    RunFor(1.5f);  // thawed
    Input().SetAxis("Mouse X", 0.0f);
    const float z = At().z;
    RunFor(0.5f);
    Input().SetAxis("Vertical", 0.0f);
    // The rig has turned meanwhile and may walk in another direction than z, so distance is used;
    // passing its own y leaves height out.
    EXPECT_GT(Vector3::Distance(At(), {start.x, At().y, z}), 1.0f);
}

TEST_F(CameraControlTest, NothingMovesWhileControlIsDisabled)
{
    battle.disableControl = true;
    const Vector3 start = At();
    Input().SetAxis("Vertical", 1.0f);
    Input().SetAxis("Mouse X", 1.0f);
    RunFor(0.5f);
    EXPECT_NEAR(Vector3::Distance(At(), start), 0.0f, 0.01f);
    EXPECT_NEAR(rig->GetTransform()->GetEulerAngles().y, 0.0f, 0.01f);
}

}  // namespace
}  // namespace combat_test
