/*
 * Stages fights between gunboats built from the content's player and enemy templates, covering
 * damage, sinking, aiming, firing and sailing. Some tests throw a shell by hand to get a single
 * hit at a known time; others let the boats run on their own. In those the ship holds its current
 * enemy, the turret turns towards it and the barrel fires. A shell's name carries the name of the
 * boat that fired it, so a ship can tell its own shells from others. Damage and sinking advance
 * once a frame, which is why several tests count frames.
 */
#include "content/ContentRegistry.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Slider.h"
#include "game/vehicles/AllPaoTong.h"
#include "game/vehicles/PaoTongScript.h"
#include "game/vehicles/ShipController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::SceneObject;
using engine::Vector3;
using game::vehicles::AllPaoTong;
using game::vehicles::PaoTongScript;
using game::vehicles::ShipController;

constexpr float Frame = 0.02f;

class GunboatTest : public testing_support::EngineFixture
{
protected:
    GunboatTest() { content::RegisterContent(); }

    ShipController* Boat(const char* path, const std::string& name, Vector3 position, float hp = 50.0f)
    {
        SceneObject* boat = engine::Instantiate(path, nullptr);
        boat->SetName(name);
        boat->GetTransform()->SetPosition(position);
        auto* ship = boat->GetComponent<ShipController>();
        // Set before the first frame, so the ship takes it as full health: a boat given 30 shows
        // 20 ÷ 30 on its bar after one hit.
        ship->Hp = hp;
        return ship;
    }
    static AllPaoTong* Turret(ShipController* ship)
    {
        // The result of Find is used unchecked, so the template must have a turret at this path.
        return ship->GetTransform()->Find(ShipController::TurretPath)->GetSceneObject()->GetComponent<AllPaoTong>();
    }
    static PaoTongScript* Barrel(ShipController* ship)
    {
        return ship->GetTransform()->Find(ShipController::BarrelPath)->GetSceneObject()->GetComponent<PaoTongScript>();
    }
    // A shell of the given name flying into the boat's side from 3 m away.
    engine::Ref<SceneObject> Throw(ShipController* ship, const std::string& name)
    {
        SceneObject* shell = SceneObject::Create(name);
        // Level flight along +x at 30 m/s covers 0.6 m a frame, so the 3 m to the hull take about
        // five frames.
        shell->GetTransform()->SetPosition(ship->GetTransform()->GetPosition() + Vector3{-4.5f, 0.5f, 0.0f});
        shell->AddComponent<engine::SphereCollider>()->radius = 0.2f;
        auto* body = shell->AddComponent<engine::Rigidbody>();
        body->useGravity = false;
        body->SetVelocity({30.0f, 0.0f, 0.0f});
        // Returned as a Ref, which lets a test ask afterwards whether the shell has been
        // destroyed.
        return shell;
    }
};

struct ShellCase
{
    const char* shell;
    const char* boat;
    bool hurts;
};

class GunboatShellTest : public GunboatTest, public ::testing::WithParamInterface<ShellCase>
{};

TEST_P(GunboatShellTest, OnlyAnotherBoatsShellCostsTenHitPoints)
{
    const ShellCase& c = GetParam();
    ShipController* ship = Boat(content::PlayerBoatPath, c.boat, Vector3::Zero());
    // Lets the boat start up before the shell arrives.
    RunFrames(2, Frame);
    const engine::Ref<SceneObject> shell = Throw(ship, c.shell);
    RunFor(0.5f, Frame);
    EXPECT_FLOAT_EQ(ship->Hp, c.hurts ? 40.0f : 50.0f);
    EXPECT_EQ(shell.IsNone(), c.hurts) << "a hurting shell is used up";
}

// A shell hurts only if its name is Bullet, a dash and another boat's name. The shooter is
// everything after the first dash, so Bullet-Boat-2 spares Boat-2. It hurts Boat, which comparing
// just the start of the name would wrongly spare.
INSTANTIATE_TEST_SUITE_P(
    Gunboat, GunboatShellTest,
    ::testing::Values(ShellCase{"Bullet-Enemy1", "Player1", true}, ShellCase{"Bullet-Player1", "Player1", false},
                      ShellCase{"Bullet", "Player1", false}, ShellCase{"Rock-Enemy1", "Player1", false},
                      // the firing boat's name may hold a dash
                      ShellCase{"Bullet-Boat-2", "Boat-2", false}, ShellCase{"Bullet-Boat-2", "Boat", true}));

TEST_F(GunboatTest, AHitDrainsOnePointAFrameAndThreeSinkAThirtyPointBoat)
{
    ShipController* ship = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero(), 30.0f);
    RunFrames(2, Frame);
    Throw(ship, "Bullet-Enemy1");
    // Stops on the first frame with a loss, so the recorded values begin at 29.
    ASSERT_TRUE(RunUntil([&] { return ship->Hp < 30.0f; }, 50, Frame));
    std::vector<float> seen{ship->Hp};
    for (int i = 0; i < 11; ++i) {
        RunFrames(1, Frame);
        seen.push_back(ship->Hp);
    }
    // Ten points go one a frame; the repeated 20 shows that the drain then ends.
    const std::vector<float> drain{29, 28, 27, 26, 25, 24, 23, 22, 21, 20, 20, 20};
    EXPECT_EQ(seen, drain);
    EXPECT_NEAR(ship->HpSlider->GetValue(), 20.0f / 30.0f, 1e-5f);

    for (int hit = 0; hit < 2; ++hit) {
        Throw(ship, "Bullet-Enemy1");
        // 0.6 s is 30 frames, enough for about five of flight and ten of draining, so each hit is
        // finished before the next: 20 to 10, then 10 to 0.
        RunFor(0.6f, Frame);
    }
    EXPECT_TRUE(ship->Die);
    EXPECT_TRUE(log.HasError("该死了"));
    EXPECT_FALSE(ship->HpSlider->GetSceneObject()->IsActiveSelf()) << "the bar goes as it sinks";
}

TEST_F(GunboatTest, ADeadBoatSinksFifteenCentimetresAFrameForFiftyFramesAndGoes)
{
    // With one hit point the first drained point is fatal, so the sinking starts at a known frame.
    ShipController* ship = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero(), 1.0f);
    RunFrames(2, Frame);
    // Taken while the boat exists, so its removal can be seen later without touching the destroyed
    // ship.
    engine::Ref<SceneObject> boat = ship->GetSceneObject();
    Throw(ship, "Bullet-Enemy1");
    ASSERT_TRUE(RunUntil([&] { return ship->Die; }, 50, Frame));
    const float sunk = ship->GetTransform()->GetPosition().y;
    EXPECT_NEAR(sunk, -0.15f, 1e-4f) << "the first drop comes with the death";
    // One drop came with the death, so 48 more make 49, a depth of 7.35 m. The next frame brings
    // the fiftieth and the removal.
    RunFrames(48, Frame);
    ASSERT_FALSE(boat.IsNone());
    EXPECT_NEAR(boat->GetTransform()->GetPosition().y, -0.15f * 49.0f, 1e-3f);
    RunFrames(1, Frame);
    EXPECT_TRUE(boat.IsNone()) << "removed after its fiftieth drop";
}

TEST_F(GunboatTest, TheTurretTurnsToTheNearestOtherSideWithinRange)
{
    // 1000 hit points keep the boats afloat however many shells land while the turrets work.
    ShipController* player = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero(), 1000.0f);
    // About 36 m from the player, against 60 m for the second enemy, so this is the nearer one.
    ShipController* near = Boat(content::EnemyBoatPath, "Enemy1", {30.0f, 0.0f, 20.0f}, 1000.0f);
    Boat(content::EnemyBoatPath, "Enemy2", {-60.0f, 0.0f, 0.0f}, 1000.0f);
    RunFor(1.0f, Frame);
    EXPECT_FALSE(player->NowEnemy) << "not before the start delay";
    RunFor(1.5f, Frame);
    EXPECT_EQ(player->NowEnemy.Get(), near->GetSceneObject());
    const engine::Transform& turret = *Turret(player)->GetTransform();
    const Vector3 toTarget = (near->GetTransform()->GetPosition() - turret.GetPosition()).Normalized();
    // A dot product of −1 would be exactly opposite; −0.99 allows about 8 degrees of error.
    EXPECT_LT(Vector3::Dot(turret.GetForward(), toTarget), -0.99f) << "the turret model faces away from its aim";

    // Both enemies are now beyond the radius, so the target has to be dropped, not merely kept.
    player->radius = 20.0f;
    RunFrames(2, Frame);
    EXPECT_FALSE(player->NowEnemy) << "out of range";
    // Infinity stands for having no target, so any enemy that comes into range is nearer.
    EXPECT_EQ(Turret(player)->distance, engine::Mathf::Infinity);
}

struct ConeCase
{
    float cone;     // degrees
    Vector3 enemy;  // relative to the player's turret, which rests facing +z
    bool aims;
};

class GunboatConeTest : public GunboatTest, public ::testing::WithParamInterface<ConeCase>
{};

TEST_P(GunboatConeTest, TheTurretAimsOnlyWithinItsCone)
{
    ShipController* player = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero(), 1000.0f);
    const Vector3 turret = Turret(player)->GetTransform()->GetPosition();
    // The offset is measured from the turret in x and z, but the turret's height is taken out
    // again so that the enemy floats at y = 0.
    Boat(content::EnemyBoatPath, "Enemy1", turret + GetParam().enemy - Vector3{0.0f, turret.y, 0.0f}, 1000.0f);
    Turret(player)->rotationAngle = GetParam().cone;
    RunFor(3.0f, Frame);
    // Points from the enemy to the turret, the way the model faces when it aims. NowEnemy is read
    // in every case, so an enemy outside the cone must still be chosen; the cone limits only the
    // turning.
    const Vector3 away = (turret - player->NowEnemy->GetTransform()->GetPosition()).Normalized();
    const float facing = Vector3::Dot(Turret(player)->GetTransform()->GetForward(), away);
    if (GetParam().aims)
        EXPECT_GT(facing, 0.99f);
    else
        EXPECT_NEAR(Turret(player)->GetTransform()->GetForward().z, 1.0f, 1e-4f) << "still at rest";
}

// At rest the turret faces +z and so aims along −z. The enemy at z = 40 therefore needs half a
// turn, while the one at (5, 0, −40) is only about 7 degrees off. The last enemy is 90 degrees to
// the side, too far for a cone of 90.
INSTANTIATE_TEST_SUITE_P(Gunboat, GunboatConeTest,
                         ::testing::Values(ConeCase{360.0f, {0.0f, 0.0f, 40.0f}, true},  // half a turn
                                           ConeCase{360.0f, {40.0f, 0.0f, 0.0f}, true},
                                           ConeCase{90.0f, {5.0f, 0.0f, -40.0f}, true},
                                           ConeCase{90.0f, {40.0f, 0.0f, 0.0f}, false}));

TEST_F(GunboatTest, ATurretOnANeutralBoatNeverAimsAndItsBarrelNeverFires)
{
    ShipController* neutral = Boat(content::PlayerBoatPath, "Neutral", Vector3::Zero(), 1000.0f);
    // The boat's tag decides which side it fights, so without one it has no tag to look for.
    neutral->GetSceneObject()->SetTag("Untagged");
    Boat(content::EnemyBoatPath, "Enemy1", {0.0f, 0.0f, 30.0f}, 1000.0f);
    // Long enough for several firing cycles, with an enemy closer than the one a player boat
    // engages at 36 m.
    RunFor(10.0f, Frame);
    EXPECT_TRUE(Turret(neutral)->GetTargetTag().empty());
    EXPECT_FALSE(neutral->NowEnemy);
    EXPECT_EQ(Barrel(neutral)->GetShotsFired(), 0);
}

TEST_F(GunboatTest, FiringCyclesComeShootTimeToMaxTimeApartAndShellsHit)
{
    ShipController* player = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero(), 1000.0f);
    ShipController* enemy = Boat(content::EnemyBoatPath, "Enemy1", {0.0f, 0.0f, 40.0f}, 1000.0f);
    enemy->MaxTime = 1000.0f;  // the enemy keeps its fire
    PaoTongScript* barrel = Barrel(player);
    std::vector<float> shots;
    int counted = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        RunFrames(1, Frame);
        // The counter is read once a frame, so a shot is timed at the end of its frame.
        if (barrel->GetShotsFired() > counted) {
            counted = barrel->GetShotsFired();
            shots.push_back(engine::Time::TimeSinceStart());
        }
    }
    EXPECT_FLOAT_EQ(barrel->ShootTime, 2.0f);
    // The run lasts 1000 × 0.02 = 20 s, which gives at least four shots even with long gaps and
    // the start delay.
    ASSERT_GE(shots.size(), 4u);
    for (std::size_t i = 1; i < shots.size(); ++i) {
        EXPECT_GE(shots[i] - shots[i - 1], 2.0f - 1e-3f);
        // A gap can look up to one frame longer than it was, because shots are noticed only
        // between frames.
        EXPECT_LE(shots[i] - shots[i - 1], 4.0f + Frame + 1e-3f);
    }
    // Two shots may be missing, since the last shells can still be in flight or draining. Five
    // shots require less than 1000 − 10 × 3 = 970.
    EXPECT_LT(enemy->Hp, 1000.0f - 10.0f * float(shots.size() - 2)) << "nearly every shell hits the enemy";
}

TEST_F(GunboatTest, ABoatSailsToItsTargetByThePhysicsStepAndStops)
{
    ShipController* ship = Boat(content::PlayerBoatPath, "Player1", Vector3::Zero());
    SceneObject* goal = SceneObject::Create("Goal");
    goal->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    ship->TargetPos = goal;
    ship->MoveSpeed = 3.0f;
    RunFrames(50, Frame);
    // 50 frames of 0.02 s at 3 m/s make 3 m. The tolerance is just over one step of 0.06 m, so
    // starting a frame late still passes.
    EXPECT_NEAR(ship->GetTransform()->GetPosition().z, 3.0f, 0.07f);
    RunFor(5.0f, Frame);
    // The last 7 m take about 2.3 s of the 5. Exact equality means that the boat lands on the goal
    // and neither overshoots nor circles it.
    EXPECT_EQ(ship->GetTransform()->GetPosition(), goal->GetTransform()->GetPosition());
    EXPECT_GT(ship->GetTransform()->GetForward().z, 0.99f) << "facing its goal";
}

}  // namespace
