/*
 * Checks the bodies of zombies and bots, first as bare templates and then in running battles where
 * they must hurt the player. The battle tests wait for a body to spawn, take over its placement or
 * its attacks, and read the outcome from the player's hit points in the battle data. Bodies are
 * held through a Ref across frames, because one can be destroyed while the test is running.
 */
#include "engine/core/Find.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/SimplePlayerHealth.h"
#include "game/enemies/IAttackAgent.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/PistolShootAttack.h"
#include "game/enemies/ZombieHealth.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

namespace {

class EnemyBodies : public battle_test::BattleSceneFixture
{
protected:
    engine::SceneObject* Rig() const { return game::InitGameManager::Instance()->FPSController.Get(); }
    // Read from the battle data at each call, so two calls around an attack show the damage done.
    float PlayerHp() const { return game::InitGameManager::Instance()->battleData->GetPlayerHp(); }
    // The first body the spawner puts on the field, once it has done so.
    engine::Ref<engine::SceneObject> FirstEnemy(int frames)
    {
        game::EnemyDemo* spawner = game::EnemyDemo::Instance();
        // The list can hold an entry whose object is gone, so both the list and its front are
        // tested. The result of the wait is ignored: after a timeout the caller may get a null Ref
        // and has to check it.
        RunUntil([&] { return !spawner->listEnemy.empty() && spawner->listEnemy.front(); }, frames);
        return spawner->listEnemy.empty() ? nullptr : spawner->listEnemy.front();
    }
    // The bot stands 6 m in front of the player, facing him, and fires true up to five times until he is hurt.
    void FireAtThePlayerFromSixMetres(const engine::Ref<engine::SceneObject>& bot)
    {
        auto* agent = bot->GetComponent<game::MonsterAgent>();
        engine::Transform* rig = Rig()->GetTransform();
        const engine::Vector3 at = rig->GetPosition() + rig->GetForward() * 6.0f;
        // The behaviour must stop before the bot is placed, or it could walk or turn away from the
        // spot between shots.
        agent->StopAIBehavior();
        bot->GetTransform()->SetPosition(at);
        bot->GetTransform()->SetForward(rig->GetPosition() - at);
        // The bot was moved through its transform, so physics has to take over the new pose before
        // a shot is traced.
        engine::Physics::SyncTransforms();
        agent->targetTransform = rig;
        auto* gun = bot->GetComponent<game::PistolShootAttack>();
        // Zero error removes the random spread, so a miss cannot be put down to bad luck.
        gun->shotErrorRate = 0.0f;
        const float before = PlayerHp();
        // Any change in hit points ends the loop, and a destroyed bot ends it too, since agent and
        // gun would then point at nothing.
        for (int shot = 0; shot < 5 && bot && PlayerHp() == before; ++shot) {
            // Puts the last attack far in the past, so that the wait between attacks does not hold
            // back the next one.
            gun->lastAttackTime = -100.0f;
            agent->TryAttack();
            RunFrames(2);
        }
    }
    // The first opposing bot of a team match, fighting.
    engine::Ref<engine::SceneObject> FirstTeamMatchBot()
    {
        Enter({game::GameEnum::MULTIPLAY_MODE, false, 4, std::nullopt});
        StartFighting();
        return FirstEnemy(600);
    }
};

TEST_F(EnemyBodies, EveryBodyTemplateCarriesItsControllerHealthAttackAndHead)
{
    std::vector<std::string> paths;
    for (const char* zombie : {"Walker", "Crawler", "Runner", "Spitter", "Leaper", "Bloater", "Brute", "Medic",
                               "Broodmother", "Stalker", "Tank", "Abomination", "小蜘蛛"})
        paths.push_back(std::string("Prefabs/Zombie/") + zombie);
    // Each word yields two paths, for example Prefabs/Enemy/PistolEnemyNew and
    // Prefabs/Team/PistolTeammateNew. With the 13 zombies that makes 23 bodies.
    for (const char* word : {"Pistol", "SMG", "Rifle", "SR", "ShotGun"}) {
        paths.push_back(std::string("Prefabs/Enemy/") + word + "EnemyNew");
        paths.push_back(std::string("Prefabs/Team/") + word + "TeammateNew");
    }
    for (const auto& path : paths) {
        const auto original = engine::Resources::Load<engine::Template>(path);
        ASSERT_TRUE(original) << path;
        engine::SceneObject* body = engine::Instantiate(*original);
        auto* agent = body->GetComponent<game::MonsterAgent>();
        ASSERT_NE(agent, nullptr) << path;
        EXPECT_NE(agent->AttackAgent(), nullptr) << path;
        EXPECT_NE(agent->Mhealth(), nullptr) << path;
        EXPECT_NE(agent->Agent(), nullptr) << path;
        EXPECT_FALSE(agent->_thisBTs.empty()) << path;
        // The head has to sit at exactly this path and carry the tag Head.
        EXPECT_EQ(body->GetTransform()->Find("Hips/Spine/Head")->GetSceneObject()->GetTag(), "Head") << path;
        engine::Destroy(body);
    }
    // Checked once after the loop, so an animator or tree error logged by any of the bodies
    // counts.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Animator"), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Tree"), 0);
}

}  // namespace

namespace {

TEST_F(EnemyBodies, AnOpposingBotOfTheTeamMatchShootsThePlayerWithItsRecordsDamage)
{
    const engine::Ref<engine::SceneObject> bot = FirstTeamMatchBot();
    ASSERT_TRUE(bot);
    auto* agent = bot->GetComponent<game::MonsterAgent>();
    ASSERT_NE(agent->playerInfo, nullptr);
    EXPECT_FLOAT_EQ(bot->GetComponent<game::ZombieHealth>()->maxHealth, agent->playerInfo->Health);
    RunFor(3.2f);  // past both spawn shields
    // The bot may have died while the shields ran out, so the Ref is tested again before use.
    ASSERT_TRUE(bot);
    ASSERT_NE(Rig(), nullptr);
    ASSERT_NE(Rig()->GetComponent<game::SimplePlayerHealth>(), nullptr);

    const float before = PlayerHp();
    FireAtThePlayerFromSixMetres(bot);
    EXPECT_LT(PlayerHp(), before);
}

// The level's warning rim round a pit is an invisible volume: it neither hides the player nor stops a bullet.
TEST_F(EnemyBodies, ABotShootsThePlayerThroughAWarningVolume)
{
    const engine::Ref<engine::SceneObject> bot = FirstTeamMatchBot();
    ASSERT_TRUE(bot);
    RunFor(3.2f);  // past both spawn shields
    ASSERT_TRUE(bot);
    ASSERT_NE(Rig(), nullptr);
    engine::Transform* rig = Rig()->GetTransform();
    engine::SceneObject* rim = engine::SceneObject::Create("Rim");
    rim->SetLayer(game::BattleLayers::PlayerTrigger);
    // The box is centred 3 m ahead, halfway to the bot, and 1 m up. Being 4 m high, it reaches
    // from 1 m below the rig's position to 3 m above it, across the line of fire.
    rim->GetTransform()->SetPosition(rig->GetPosition() + rig->GetForward() * 3.0f + engine::Vector3::Up());
    auto* box = rim->AddComponent<engine::BoxCollider>();
    box->size = {8.0f, 4.0f, 1.0f};
    box->isTrigger = true;
    const float before = PlayerHp();
    FireAtThePlayerFromSixMetres(bot);
    EXPECT_LT(PlayerHp(), before);
}

TEST_F(EnemyBodies, AZombieOfTheStageWalksUpToThePlayerAndStrikes)
{
    Enter({game::GameEnum::ZOMBIE_MODE, false, 3, 1});
    StartFighting();
    // Zombies of a stage are on no list: find the first one the waves send.
    RunUntil([] { return engine::FindObjectOfType<game::MonsterAgent>() != nullptr; }, 600);
    auto* agent = engine::FindObjectOfType<game::MonsterAgent>();
    ASSERT_NE(agent, nullptr);
    // The Ref turns false when the zombie is destroyed, whereas the raw agent pointer would give
    // no sign of it.
    const engine::Ref<engine::SceneObject> zombie = agent->GetSceneObject();
    ASSERT_GT(agent->Mhealth()->maxHealth, 0.0f);
    ASSERT_NE(Rig(), nullptr);
    engine::Transform* rig = Rig()->GetTransform();
    agent->targetTransform = rig;
    const float before = PlayerHp();
    // The test steers the zombie itself on every frame, towards the player's current position, and
    // attacks only within the reach its own attack reports. The limit is 3600 frames.
    RunUntil(
        [&] {
            // Ends the wait before the agent is touched; the assertion after the loop then reports
            // the lost zombie.
            if (!zombie) return true;
            agent->UpdatePosition(rig->GetPosition());
            agent->UpdateRotation(rig->GetPosition());
            const float distance = engine::Vector3::Distance(zombie->GetTransform()->GetPosition(), rig->GetPosition());
            if (distance < agent->AttackAgent()->AttackDistance()) agent->TryAttack();
            return PlayerHp() < before;
        },
        60 * 60);
    ASSERT_TRUE(zombie);
    EXPECT_LT(PlayerHp(), before) << engine::Vector3::Distance(zombie->GetTransform()->GetPosition(),
                                                               rig->GetPosition());
}

}  // namespace

namespace {

// A bot aims with its record's accuracy and bends its upper body towards its target, whatever order the template
// put its components in.
TEST_F(EnemyBodies, ABotAimsWithItsRecordsAccuracyAndTurnsItsUpperBodyToTheTarget)
{
    const engine::Ref<engine::SceneObject> bot = FirstTeamMatchBot();
    ASSERT_TRUE(bot);
    auto* agent = bot->GetComponent<game::MonsterAgent>();
    auto* gun = bot->GetComponent<game::PistolShootAttack>();
    ASSERT_NE(agent->playerInfo, nullptr);
    // The accuracy is compared only after two frames, when the components have had time to start.
    RunFrames(2);
    EXPECT_FLOAT_EQ(gun->shotErrorRate, agent->playerInfo->Accurate);

    // The player straight ahead and above: the animation poses the spine, the aim bends it up to the target.
    engine::Transform* rig = Rig()->GetTransform();
    agent->StopAIBehavior();
    // Places the bot 6 m ahead and 2 m below the player, so a level gun would point under the
    // target.
    const engine::Vector3 at = rig->GetPosition() + rig->GetForward() * 6.0f - engine::Vector3::Up() * 2.0f;
    bot->GetTransform()->SetPosition(at);
    // Dropping the height from the direction keeps the body upright; the upward tilt then has to
    // come from the upper body.
    bot->GetTransform()->SetForward(engine::Vector3::Scale(rig->GetPosition() - at, {1.0f, 0.0f, 1.0f}));
    agent->targetTransform = rig;
    RunFrames(2);
    // The barrel points along the spawn point's local down axis, not its forward axis.
    const engine::Vector3 barrel = gun->MissileSpawnPoint->GetRotation() * engine::Vector3::Down();
    // The aim is measured from the muzzle to a point 0.4 m above the rig's position, and may be
    // off by less than 2 degrees.
    const engine::Vector3 toAim =
        rig->GetPosition() + engine::Vector3::Up() * 0.4f - gun->MissileSpawnPoint->GetPosition();
    EXPECT_LT(engine::Vector3::Angle(barrel, toAim), 2.0f);
}

}  // namespace
