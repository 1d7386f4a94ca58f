/*
 * Lets zombies and bots attack a dummy player over simulated frames and checks the damage, UID and
 * link calls that result. Facing makes the player and stores it in the shared `player` field that
 * Victim reads, so Facing, or Thrower which calls it, has to run before a test asks for hits.
 * SetData then gives the body its numbers, TryAttack starts an attack, and the frames run on until
 * the delayed strike, missile or shot has landed. The blast test makes its own players, and the
 * last two tests check the health bar over a body instead.
 */
#include "engine/core/Find.h"
#include "engine/core/Layers.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/Physics.h"
#include "game/battle/SportPlayerInfo.h"
#include "engine/render/Camera.h"
#include "game/enemies/HealthBillboardManager.h"
#include "game/enemies/JumpAttack.h"
#include "game/enemies/MeleeAttack.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/MyMissile.h"
#include "game/enemies/PistolShootAttack.h"
#include "game/enemies/RemoteAttack.h"
#include "game/enemies/ZombieExploseDamage.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

namespace enemies_test {
namespace {

class AttackTest : public AiBodyFixture
{
protected:
    // A set-up body facing +z at the origin, its target the player at `playerAt`.
    engine::SceneObject* Facing(engine::SceneObject* body, engine::Vector3 playerAt)
    {
        player = MakePlayer(playerAt);
        Agent(body).targetTransform = player->GetTransform();
        return body;
    }
    DummyPlayerHealth& Victim() { return *player->GetComponent<DummyPlayerHealth>(); }
    // The bot's gun with a muzzle in front of its chest, its rays stopped by anything, `bodies` counted as bodies.
    game::PistolShootAttack& ArmedGun(engine::SceneObject* bot, int bodies)
    {
        auto& gun = *bot->GetComponent<game::PistolShootAttack>();
        gun.targetMask = bodies;
        gun.shotMask = engine::LayerMask::Everything;
        auto* muzzle = engine::SceneObject::Create("Muzzle");
        muzzle->GetTransform()->SetParent(bot->GetTransform(), false);
        muzzle->GetTransform()->SetLocalPosition({0.0f, 1.0f, 0.6f});
        gun.MissileSpawnPoint = muzzle->GetTransform();
        return gun;
    }

    // Twelve shots, each allowed at once and given time to land.
    void FireVolley(engine::SceneObject* bot, game::PistolShootAttack& gun)
    {
        // BotGunTest's damages hold for this interval and change with it: a pistol bullet's 10 is
        // 20 × 0.5.
        gun.repeatAttackDelay = 0.5f;
        RunFrames(1);
        // The bodies were placed through their transforms; without this the first rays could meet
        // them at their old places.
        engine::Physics::SyncTransforms();
        for (int shot = 0; shot < 12; ++shot) {
            // Ten seconds before time zero, far beyond the 0.5 s delay, so the repeat check cannot
            // hold the shot back.
            gun.lastAttackTime = -10.0f;
            Agent(bot).TryAttack();
            RunFor(0.6f);
        }
    }

    engine::SceneObject* player = nullptr;
};

// The delay has to be exceeded, not just reached: with a delay of 0 and the last attack at this
// very moment, 0 > 0 fails, and one frame later the elapsed time is above 0.
TEST_F(AttackTest, RepeatIntervalIsStrictAndTheFirstAttackIsAllowedAtOnce)
{
    auto* zombie = Facing(MakeZombie(1), {0.0f, 0.0f, 1.0f});
    auto& melee = *zombie->GetComponent<game::MeleeAttack>();
    Agent(zombie).SetData(1.0f, 1.0f);
    melee.repeatAttackDelay = 2.0f;
    melee.lastAttackTime = -2.0f;
    EXPECT_TRUE(melee.CanAttack());
    melee.repeatAttackDelay = 0.0f;
    melee.lastAttackTime = engine::Time::TimeSinceStart();
    EXPECT_FALSE(melee.CanAttack());  // exactly at the interval
    RunFrames(1);
    EXPECT_TRUE(melee.CanAttack());
}

struct ReachCase
{
    engine::Vector3 playerAt;
    bool hit;
};

class MeleeReachTest : public AttackTest, public testing::WithParamInterface<ReachCase>
{};

TEST_P(MeleeReachTest, StrikeLandsWithinRangeAndAHalfAnd120Degrees)
{
    auto* zombie = Facing(MakeZombie(1), GetParam().playerAt);  // Walker: AtkRange 1.5, AtkDmg 10
    Agent(zombie).SetData(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(Agent(zombie).AttackAgent()->AttackDistance(), 2.0f);
    ASSERT_TRUE(Agent(zombie).TryAttack());
    // A second try in the same frame is refused, so the total below comes from one strike.
    EXPECT_FALSE(Agent(zombie).TryAttack());
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(Victim().Total(), GetParam().hit ? 10.0f : 0.0f);
    EXPECT_EQ(link.Count("Zhua"), GetParam().hit ? 1 : 0);
    if (GetParam().hit) {
        // Hits by zombies carry UID 0, while a bot's hits carry the UID of its record.
        EXPECT_EQ(Victim().hits[0].UID, 0);
    }
}

// 2.0 is on the limit and counts, 2.1 is past it. The last two lie in range, at 1.7 m and about
// 1.58 m, so the angle alone decides: 118° is within 120°, about 162° is not.
INSTANTIATE_TEST_SUITE_P(Targets, MeleeReachTest,
                         testing::Values(ReachCase{{0.0f, 0.0f, 2.0f}, true}, ReachCase{{0.0f, 0.0f, 2.1f}, false},
                                         ReachCase{{1.5f, 0.0f, -0.8f}, true},     // 118° off
                                         ReachCase{{0.5f, 0.0f, -1.5f}, false}));  // behind

TEST_F(AttackTest, LeapHurtsOnlyThroughItsAnimationEventAndEndsStopped)
{
    auto* zombie = Facing(MakeZombie(5, Attack::Jump), {0.0f, 0.0f, 2.0f});  // Leaper: AtkDmg 18
    Agent(zombie).SetData(1.0f, 1.0f);
    ASSERT_TRUE(Agent(zombie).TryAttack());
    auto& leap = *zombie->GetComponent<game::JumpAttack>();
    RunFrames(1);
    EXPECT_EQ(Victim().hits.size(), 0u);
    RunFor(1.3f);  // the clip sends StartJump, CheckAttackEffect and EndJump
    EXPECT_FLOAT_EQ(Victim().Total(), 18.0f);
    EXPECT_TRUE(Agent(zombie).obstacle->IsEnabled());
    EXPECT_FALSE(Agent(zombie).agent->IsEnabled());

    // Called by hand with the player 9 m away, the event adds nothing: reach is judged when the
    // event comes, not when the leap began.
    player->GetTransform()->SetPosition({0.0f, 0.0f, 9.0f});
    leap.CheckAttackEffect();
    EXPECT_FLOAT_EQ(Victim().Total(), 18.0f);
    // Without a target the event logs an error and returns instead of following a null pointer.
    leap.attackTarget = nullptr;
    leap.CheckAttackEffect();
    EXPECT_TRUE(log.HasError("无目标"));
}

TEST_F(AttackTest, MissileArcPeaksAboveTheTargetAndLandsWhereItStood)
{
    const engine::Vector3 from{0.0f, 5.0f, 0.0f};
    const engine::Vector3 to{8.0f, 0.0f, 6.0f};
    // The 16 is measured from the target's height. The spawn is 5 m up, so the missile climbs 11 m
    // and starts upward at sqrt(2 × 9.8 × 11), about 14.7 m/s.
    engine::Vector3 velocity = game::MyMissile::GetParabolaInitVelocity(from, to, -9.8f, 16.0f, 0.0f);
    EXPECT_NEAR(velocity.y * velocity.y / (2.0f * 9.8f), 11.0f, 1e-3f);  // 16 above the target, 11 above the spawn

    engine::Vector3 position = from;
    float peak = from.y;
    // Follows the arc until it is falling and has reached the target's height. That takes about
    // 1.5 s up and 1.8 s down, some 3300 steps, so the cap of 10000 only stops a runaway loop.
    for (int step = 0; step < 10000 && (velocity.y > 0.0f || position.y > to.y); ++step) {
        position = game::MyMissile::GetParabolaNextPosition(position, velocity, -9.8f, 0.001f);
        velocity.y += -9.8f * 0.001f;
        peak = std::max(peak, position.y);
    }
    EXPECT_NEAR(peak, 16.0f, 0.05f);
    EXPECT_NEAR(position.x, to.x, 0.05f);
    EXPECT_NEAR(position.z, to.z, 0.05f);

    // A spawn at 30 m is already above the 16 m peak, so the climb would be 16 - 30 = -14 m. The
    // upward speed is then 0 rather than the root of a negative number, and the missile just
    // falls.
    const engine::Vector3 high = game::MyMissile::GetParabolaInitVelocity({0, 30, 0}, to, -9.8f, 16.0f, 0.0f);
    EXPECT_FLOAT_EQ(high.y, 0.0f);
}

class MissileTest : public AttackTest
{
protected:
    MissileTest()
    {
        engine::TemplateRegistry::Register("Test/Missile", [](engine::SceneObject& root) {
            root.SetActive(false);
            root.AddComponent<engine::SphereCollider>()->radius = 0.2f;
            // MyMissile works out the parabola itself; physics gravity on top would bring it down
            // short.
            root.AddComponent<engine::Rigidbody>()->useGravity = false;
            root.AddComponent<game::MyMissile>()->speed = 1.0f;
        });
    }
    // A spitter at the origin facing +z that throws at the player standing at `playerAt`.
    game::RemoteAttack& Thrower(engine::Vector3 playerAt)
    {
        auto* zombie = Facing(MakeZombie(4, Attack::Remote), playerAt);  // Spitter: AtkDmg 14
        player->AddComponent<engine::CharacterController>()->center = {0.0f, 1.0f, 0.0f};
        Agent(zombie).SetData(1.0f, 1.0f);
        auto& remote = *zombie->GetComponent<game::RemoteAttack>();
        remote.MissileObj = engine::Resources::Load<engine::Template>("Test/Missile");
        auto* spawn = engine::SceneObject::Create("Spawn");
        spawn->GetTransform()->SetParent(zombie->GetTransform(), false);
        spawn->GetTransform()->SetLocalPosition({0.0f, 1.8f, 1.0f});
        remote.MissileSpawnPoint = spawn->GetTransform();
        remote.attackSuccessTime = 0.2f;
        return remote;
    }
};

TEST_F(MissileTest, MissileComesDownOnThePlayerAndHurtsItOnce)
{
    Thrower({0.0f, 0.0f, 8.0f});
    ASSERT_TRUE(engine::FindObjectOfType<game::MonsterAgent>()->TryAttack());
    ASSERT_TRUE(RunUntil([&] { return !Victim().hits.empty(); }, 600));
    RunFor(1.0f);
    ASSERT_EQ(Victim().hits.size(), 1u);
    EXPECT_FLOAT_EQ(Victim().hits[0].damage, 14.0f);
    EXPECT_EQ(Victim().hits[0].UID, 0);
    EXPECT_EQ(link.Count("NianYe"), 1);
    EXPECT_EQ(engine::FindObjectOfType<game::MyMissile>(), nullptr);
}

TEST_F(MissileTest, MissileThatMeetsAWallFirstBurstsThereWithoutDamage)
{
    Thrower({0.0f, 0.0f, 8.0f});
    auto* wall = engine::SceneObject::Create("Wall");
    // The wall stands between the two, 3.75 to 4.25 m ahead, and reaches from -10 to 20 m in
    // height, so it blocks the high arc as well as the straight line.
    wall->GetTransform()->SetPosition({0.0f, 5.0f, 4.0f});
    wall->AddComponent<engine::BoxCollider>()->size = {6.0f, 30.0f, 0.5f};
    engine::Physics::SyncTransforms();
    ASSERT_TRUE(engine::FindObjectOfType<game::MonsterAgent>()->TryAttack());
    // Waits for the missile to appear first; otherwise the next wait would be met at once, before
    // anything was thrown.
    ASSERT_TRUE(RunUntil([&] { return engine::FindObjectOfType<game::MyMissile>() != nullptr; }, 60));
    EXPECT_TRUE(RunUntil([&] { return engine::FindObjectOfType<game::MyMissile>() == nullptr; }, 600));
    EXPECT_TRUE(Victim().hits.empty());
}

struct GunCase
{
    Attack gun;
    engine::Vector3 playerAt;
    float bulletDamage;  // of a body hit with damage 20 and interval 0.5
    // -1 where no knife blow is expected: no hit has that damage, so a stab from 8 m would fail
    // the test.
    float knifeDamage;
};

class BotGunTest : public AttackTest, public testing::WithParamInterface<GunCase>
{};

TEST_P(BotGunTest, ShotsAndKnivesHurtThePlayerWithTheBotsUIDAndDamage)
{
    // 2001 picks the bot's row, while its record carries UID 2003; the hits have to report the
    // record's.
    auto* bot = Facing(MakeBot(2001, GetParam().gun), GetParam().playerAt);
    auto& gun = ArmedGun(bot, engine::LayerMask::GetMask({"Player"}));
    Agent(bot).SetData(0.0f, MakeRecord(2003, 100.0f, 20.0f));
    FireVolley(bot, gun);
    ASSERT_FALSE(Victim().hits.empty());
    for (const auto& hit : Victim().hits) {
        EXPECT_EQ(hit.UID, 2003);
        EXPECT_TRUE(hit.damage == GetParam().bulletDamage || hit.damage == GetParam().knifeDamage) << hit.damage;
    }
}

// At 8 m only bullets are expected. At 1.5 m knives may join in: a pistol bot's knife does 10, the
// same as its bullet, while a shotgun bot's does 40 against 20.
INSTANTIATE_TEST_SUITE_P(Guns, BotGunTest,
                         testing::Values(GunCase{Attack::Pistol, {0.0f, 0.0f, 8.0f}, 10.0f, -1.0f},
                                         GunCase{Attack::Pistol, {0.0f, 0.0f, 1.5f}, 10.0f, 10.0f},
                                         GunCase{Attack::ShotGun, {0.0f, 0.0f, 8.0f}, 20.0f, -1.0f},
                                         GunCase{Attack::ShotGun, {0.0f, 0.0f, 1.5f}, 20.0f, 40.0f}));

struct SideCase
{
    bool teamMate;
    bool hurtsThePlayer;
};

class BotSideTest : public AttackTest, public testing::WithParamInterface<SideCase>
{};

// A team-mate's shot that strikes the player in its line of fire hurts no one, so the player's killer is always
// an opponent on the opposing roster.
TEST_P(BotSideTest, ShotsHurtOnlyTheShootersOpponents)
{
    auto* bot = Facing(MakeBot(2001, Attack::Pistol, GetParam().teamMate), {0.0f, 0.0f, 8.0f});
    // The player counts as a body for both sides, so a team-mate's ray does meet it, and what
    // spares it is the _targetLayers set below.
    auto& gun = ArmedGun(bot, engine::LayerMask::GetMask({"Player", "Team", "Enemy"}));
    Agent(bot)._targetLayers =
        GetParam().teamMate ? engine::LayerMask::GetMask({"Enemy"}) : engine::LayerMask::GetMask({"Player", "Team"});
    Agent(bot).SetData(0.0f, MakeRecord(GetParam().teamMate ? 1003 : 2003, 100.0f, 20.0f));
    FireVolley(bot, gun);
    EXPECT_EQ(Victim().hits.empty(), !GetParam().hurtsThePlayer);
}

INSTANTIATE_TEST_SUITE_P(Sides, BotSideTest, testing::Values(SideCase{true, false}, SideCase{false, true}));

TEST_F(AttackTest, BotHoldsFireUntilItFacesItsTargetAndUsesOneBulletAShot)
{
    auto* bot = Facing(MakeBot(2001), {5.0f, 0.0f, 5.0f});  // 45° off
    auto& gun = *bot->GetComponent<game::PistolShootAttack>();
    Agent(bot).SetData(0.0f, MakeRecord(2003));
    RunFrames(1);
    const float before = gun.lastAttackTime;
    // Called directly, not through TryAttack, so the facing check inside Attack is what holds the
    // shot back; an unchanged lastAttackTime shows that none was fired.
    gun.Attack(player->GetTransform());
    EXPECT_FLOAT_EQ(gun.lastAttackTime, before);

    player->GetTransform()->SetPosition({0.5f, 0.0f, 8.0f});
    gun.Attack(player->GetTransform());
    EXPECT_GT(gun.lastAttackTime, before);
    EXPECT_EQ(*Agent(bot).FirstGroupZeroTree()->GetVariable("mBulletCount")->As<int>(), 29);
}

// Built at run time the gun wakes before the agent that is added after it; it must still find the agent.
TEST_F(AttackTest, GunWokenBeforeItsAgentAimsWithTheRecordsAccuracyAndBendsTheUpperBody)
{
    auto* bot = Facing(MakeBot(2001), {0.0f, 3.0f, 8.0f});  // straight ahead, above the gun
    auto& gun = ArmedGun(bot, engine::LayerMask::GetMask({"Player"}));
    engine::Transform* spine = bot->GetTransform()->Find("Hips/Spine");
    gun.MissileSpawnPoint->SetParent(spine, true);
    // The barrel points along the muzzle's own down axis, so that axis is turned to +z first. As a
    // child of the spine the muzzle then swings with every bend.
    gun.MissileSpawnPoint->SetRotation(engine::Quaternion::FromToRotation(engine::Vector3::Down(), {0, 0, 1}));
    gun._bodyTran = spine;
    auto record = MakeRecord(2003);
    record->Accurate = 2.5f;
    Agent(bot).SetData(0.0f, record);
    RunFrames(2);
    EXPECT_FLOAT_EQ(gun.shotErrorRate, 2.5f);
    const engine::Vector3 barrel = gun.MissileSpawnPoint->GetRotation() * engine::Vector3::Down();
    // The gun aims 0.4 m above the player's position. From the muzzle at (0, 1, 0.6) to (0, 3.4,
    // 8) that is 2.4 up over 7.4 ahead, the 18° the spine has to make up.
    const engine::Vector3 toAim =
        player->GetTransform()->GetPosition() + engine::Vector3::Up() * 0.4f - gun.MissileSpawnPoint->GetPosition();
    EXPECT_LT(engine::Vector3::Angle(barrel, toAim), 3.0f);  // about 18° unbent
}

TEST_F(AttackTest, SpreadNarrowsNearThePlayerOnly)
{
    auto* bot = Facing(MakeBot(2001), {0.0f, 0.0f, 5.0f});
    auto& gun = *bot->GetComponent<game::PistolShootAttack>();
    gun.shotErrorRate = 3.0f;
    // At 5 m the player gets a quarter of the error, 3 × 0.25. At 10 m the full 3 applies, and
    // another bot at 5 m gets the full 3 too.
    EXPECT_FLOAT_EQ(gun.SpreadFor(*player->GetTransform()), 0.75f);
    player->GetTransform()->SetPosition({0.0f, 0.0f, 10.0f});
    EXPECT_FLOAT_EQ(gun.SpreadFor(*player->GetTransform()), 3.0f);
    auto* other = MakeBot(2002);
    other->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(gun.SpreadFor(*other->GetTransform()), 3.0f);
}

TEST_F(AttackTest, BlastHurtsThePlayerLayerWithinFiveMetresThreeTimesOver)
{
    // About 4.1 m from the blast at the origin, while the other player is about 6.1 m away. Both
    // are read directly, because `player` is not set in this test.
    auto* near = MakePlayer({4.0f, -1.0f, 0.0f});
    auto* far = MakePlayer({6.0f, -1.0f, 0.0f});
    auto* zombie = MakeZombie(6);
    // About 3.2 m away and well in reach, so only its layer keeps it unhurt.
    zombie->GetTransform()->SetPosition({0.0f, -1.0f, 3.0f});  // not on the "Player" layer
    engine::Physics::SyncTransforms();
    auto* blast = engine::SceneObject::Create("Blast");
    blast->AddComponent<game::ZombieExploseDamage>()->damage = 20.0f;
    RunFrames(2);
    EXPECT_FLOAT_EQ(near->GetComponent<DummyPlayerHealth>()->Total(), 60.0f);
    EXPECT_EQ(near->GetComponent<DummyPlayerHealth>()->hits[0].UID, 0);
    EXPECT_TRUE(far->GetComponent<DummyPlayerHealth>()->hits.empty());
    EXPECT_FLOAT_EQ(Health(zombie).health, Health(zombie).maxHealth);
}

TEST_F(AttackTest, BillboardTakesItsSideColourAndHidesTheEmoticonThreeSecondsAfterTheLast)
{
    auto* team = engine::SceneObject::Create("Mate");
    team->SetLayer(engine::LayerMask::NameToLayer("Team"));
    auto* bar = engine::SceneObject::Create("Bar");
    bar->GetTransform()->SetParent(team->GetTransform(), false);
    auto* emoticon = engine::SceneObject::Create("Emoticon");
    emoticon->GetTransform()->SetParent(bar->GetTransform(), false);
    auto* img = engine::SceneObject::Create("Img");
    img->GetTransform()->SetParent(emoticon->GetTransform(), false);
    img->AddComponent<engine::Image>();
    auto* hud = engine::SceneObject::Create("HUD");
    hud->GetTransform()->SetParent(bar->GetTransform(), false);
    hud->AddComponent<engine::Image>();
    auto* billboard = bar->AddComponent<game::HealthBillboardManager>();
    RunFrames(1);
    EXPECT_NEAR(billboard->originalColor.b, 1.0f, 1e-5f);
    EXPECT_NEAR(billboard->originalColor.r, 1.0f / 255.0f, 1e-5f);
    billboard->ShowMvp(true);  // no marker: nothing happens

    billboard->ShowEmoticon(1);
    RunFor(2.0f);
    // The second emoticon restarts the three seconds: 4.9 s after the first and 2.9 s after the
    // second it still shows, and 3.1 s after the second it is gone.
    billboard->ShowEmoticon(2);
    RunFor(2.9f);
    EXPECT_TRUE(emoticon->IsActiveSelf());
    RunFor(0.2f);
    EXPECT_FALSE(emoticon->IsActiveSelf());
}

// A body in the player's face keeps its bar no bigger on screen than at NearDistance, so it cannot cover the HUD;
// farther bars keep their own scale.
TEST_F(AttackTest, BillboardStopsGrowingOnScreenNearTheCamera)
{
    auto* camera = engine::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    constexpr float Scale = 0.01f;
    const auto barAt = [&](float distance) {
        auto* bar = engine::SceneObject::Create("Bar");
        bar->GetTransform()->SetPosition({0.0f, 0.0f, distance});
        bar->GetTransform()->SetLocalScale(engine::Vector3::One() * Scale);
        bar->AddComponent<game::HealthBillboardManager>();
        return bar->GetTransform();
    };
    const float near = game::HealthBillboardManager::NearDistance;
    // Size on screen goes with scale over distance, so at a quarter of NearDistance the bar needs
    // a quarter of its scale, 0.0025, to look as big as it does at the limit.
    engine::Transform* close = barAt(near / 4.0f);
    engine::Transform* atLimit = barAt(near);
    engine::Transform* far = barAt(near * 3.0f);
    RunFrames(1);
    EXPECT_NEAR(close->GetLocalScale().x, Scale / 4.0f, 1e-6f);
    EXPECT_NEAR(atLimit->GetLocalScale().x, Scale, 1e-6f);
    EXPECT_NEAR(far->GetLocalScale().x, Scale, 1e-6f);
    // It grows back as the body steps away.
    close->SetPosition({0.0f, 0.0f, near * 2.0f});
    RunFrames(1);
    // Back to 0.01, so the limit works from the bar's own first scale and not from the shrunken
    // 0.0025 of the frame before.
    EXPECT_NEAR(close->GetLocalScale().x, Scale, 1e-6f);
}

}  // namespace
}  // namespace enemies_test
