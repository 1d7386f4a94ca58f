/*
 * Runs zombies and bots with their real behavior trees and skill machines, and checks when a skill
 * is chosen rather than what its state does in detail. A test places a player, spawns a body with
 * given skills or a given zombie id, lets time pass, and counts the templates that woke.
 * Distances, health and elapsed time are the inputs, so the spawn positions and run lengths are
 * part of each check. Cooldowns are measured by one shared helper.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/StateMachine.h"
#include "engine/ai/TreeAsset.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/skills/SkillActions.h"
#include "game/enemies/tasks/EnemyTasks.h"
#include "tests/support/WakeCounter.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace enemies_test {
namespace {

using engine::Vector3;

// Bodies with their real trees and skill machines, a player to aim at, and the skills' templates counted.
class SkillTrees : public AiBodyFixture
{
protected:
    SkillTrees()
    {
        // Tasks and actions are registered before a tree or machine naming them is loaded by the
        // helpers below.
        game::RegisterEnemyTasks();
        game::RegisterSkillActions();
        for (const char* path : {"Prefabs/Missile/Frag", "Prefabs/Build/Shield", "Prefabs/Build/Stair",
                                 "Prefabs/Zombie/小蜘蛛", "Prefabs/Particle/ZombieBlast"})
            engine::TemplateRegistry::Register(path, [this, path](engine::SceneObject& root) {
                // The captured path points to a string literal, which lives as long as the
                // program, so the callback may keep the bare pointer.
                testing_support::WakeCounter::On(root, [this, path] { made.push_back(path); });
            });
        auto* ground = engine::SceneObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top lies at height 0, where the bodies are
        // placed.
        ground->GetTransform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->size = {200.0f, 1.0f, 200.0f};
    }

    engine::SceneObject* Skilled(engine::SceneObject* body, const char* tree, const char* machine)
    {
        // Expects the body to carry a BehaviorTree already; only the skill host and the machine
        // are added here.
        body->GetComponent<engine::ai::BehaviorTree>()->SetAsset(engine::ai::TreeAsset::Load(tree));
        body->AddComponent<game::CustomEntityLogic>();
        body->AddComponent<engine::ai::StateMachine>()->machinePath = machine;
        return body;
    }
    engine::SceneObject* Zombie(int id, Vector3 at)
    {
        auto* zombie = Skilled(MakeZombie(id), "BehaviorTrees/Zombie/Melee", "BehaviorTrees/Skills/ZombieSkill");
        zombie->GetTransform()->SetPosition(at);
        Agent(zombie).SetData(1.0f, 1.0f);
        RunFrames(2);
        return zombie;
    }
    engine::SceneObject* Bot(std::vector<int> skills, Vector3 at)
    {
        // The body is made with 2003 while its record carries 2001; the scene name used to find it
        // again follows the 2003.
        auto* bot = Skilled(MakeBot(2003), "BehaviorTrees/Bot/RifleEnemy", "BehaviorTrees/Skills/BotSkill");
        bot->GetTransform()->SetPosition(at);
        auto record = MakeRecord(2001, 200.0f);
        record->SkillList = std::make_shared<std::vector<int>>(std::move(skills));
        record->SkillRange = 1.0f;
        Agent(bot).SetData(0.0f, record);
        RunFrames(2);
        return bot;
    }
    int Made(const std::string& path) const { return int(std::ranges::count(made, path)); }
    // The skill that makes `path` is used within 3 s (its checks come every 1.5 s), then not again until its
    // cooldown has passed, and then again.
    void ExpectUsedAgainOnlyAfter(const std::string& path, float cooldown)
    {
        // With a cooldown of 15 the three runs end at 3, 15 and 19.5 s. The first use falls
        // somewhere in 0 to 3 s, so at 15 s it is still cooling down. At the latest it is ready at
        // 18 s, and the next check comes by 19.5 s. A third use could not come before 30 s.
        RunFor(3.0f);
        EXPECT_EQ(Made(path), 1) << path;
        RunFor(cooldown - 3.0f);
        EXPECT_EQ(Made(path), 1) << path << " within its cooldown";
        RunFor(4.5f);
        EXPECT_EQ(Made(path), 2) << path;
    }

    std::vector<std::string> made;
};

TEST_F(SkillTrees, AHealerZombieHealsOnlyOnceItIsBadlyHurt)
{
    MakePlayer({0.0f, 0.0f, 30.0f});
    struct Case
    {
        float left;  // share of full health
        bool heals;
    };
    // The two shares lie on either side of the healing threshold: 0.3 is below it and 0.75 above.
    for (const Case c : {Case{0.3f, true}, Case{0.75f, false}}) {
        auto* medic = Zombie(8, {0.0f, 0.0f, 0.0f});
        game::ZombieHealth& health = Health(medic);
        health.SetHealth(health.MaxHealth() * c.left);
        RunFor(3.0f);
        // Compares with the starting share, so any gain counts as healing, whatever its size.
        EXPECT_EQ(health.Health() > health.MaxHealth() * c.left, c.heals) << c.left;
        engine::Destroy(medic);
        RunFrames(1);
    }
}

TEST_F(SkillTrees, ASummonerCallsOneSpiderWhenThePlayerIsNearAndWaitsForItsCooldown)
{
    MakePlayer({0.0f, 0.0f, 60.0f});
    auto* mother = Zombie(9, {0.0f, 0.0f, 0.0f});
    RunFor(3.0f);
    EXPECT_EQ(Made("Prefabs/Zombie/小蜘蛛"), 0) << "the player is 60 m away";
    // The mother moves rather than the player: from 45 to 60 leaves 15 m. The 15 passed below is
    // the cooldown in seconds, not this distance.
    mother->GetTransform()->SetPosition({0.0f, 0.0f, 45.0f});
    ExpectUsedAgainOnlyAfter("Prefabs/Zombie/小蜘蛛", 15.0f);
}

TEST_F(SkillTrees, AnExploderBlowsUpInReachOfThePlayerIsCountedOnceAndVanishes)
{
    engine::SceneObject* player = MakePlayer({0.0f, 0.0f, 10.0f});
    // Held as a Ref because the blast destroys the body during the run; the last check asks
    // whether it is gone.
    const engine::Ref<engine::SceneObject> bloater = Zombie(6, {0.0f, 0.0f, 0.0f});
    // The count is taken before the blast, so the test needs only the difference of one and not a
    // counter that starts at zero.
    const int kills = link.counters.GetKillCount();
    RunFor(0.5f);
    EXPECT_TRUE(made.empty()) << "out of reach";
    player->GetTransform()->SetPosition({0.0f, 0.0f, 1.2f});
    RunFor(0.5f);
    EXPECT_EQ(Made("Prefabs/Particle/ZombieBlast"), 1);
    EXPECT_EQ(link.counters.GetKillCount(), kills + 1);
    EXPECT_EQ(link.Count("Removed"), 1);
    EXPECT_FALSE(bloater);
}

TEST_F(SkillTrees, AZombieWithoutSkillsUsesNone)
{
    MakePlayer({0.0f, 0.0f, 1.2f});
    auto* walker = Zombie(1, {0.0f, 0.0f, 0.0f});
    // One health and a player at 1.2 m would suit the healer and the exploder of the tests above,
    // so only the zombie's lack of skills can explain that nothing happens.
    Health(walker).SetHealth(1.0f);
    RunFor(3.0f);
    EXPECT_TRUE(made.empty());
    EXPECT_FLOAT_EQ(Health(walker).Health(), 1.0f);
}

TEST_F(SkillTrees, AFightingBotThrowsAtItsTargetNowAndThenNotEveryFrame)
{
    MakePlayer({0.0f, 0.0f, 10.0f});
    Bot({1}, {0.0f, 0.0f, 0.0f});
    ExpectUsedAgainOnlyAfter("Prefabs/Missile/Frag", 10.0f);
}

TEST_F(SkillTrees, ABotThrowsNeitherAtATargetTooCloseNorTooFar)
{
    // A throw at 10 m works in the test above, so the lower limit lies between 2.5 and 10 m and
    // the upper one between 10 and 30 m.
    for (const float distance : {2.5f, 30.0f}) {
        MakePlayer({0.0f, 0.0f, distance});
        Bot({1}, {0.0f, 0.0f, 0.0f});
        // Four seconds cover at least two of the skill checks, which come every 1.5 s.
        RunFor(4.0f);
        EXPECT_EQ(Made("Prefabs/Missile/Frag"), 0) << distance;
        // Both bodies are looked up by name and removed, so the next distance is tested with one
        // player and one bot.
        engine::Destroy(engine::SceneObject::Find("Player"));
        engine::Destroy(engine::SceneObject::Find("Bot2003"));
        RunFrames(1);
    }
}

TEST_F(SkillTrees, AFightingBotBuildsItsShield)
{
    MakePlayer({0.0f, 0.0f, 20.0f});
    Bot({8}, {0.0f, 0.0f, 0.0f});
    RunFor(4.0f);
    EXPECT_EQ(Made("Prefabs/Build/Shield"), 1);
    // Skill 8 without 4 must lead to the shield alone.
    EXPECT_EQ(Made("Prefabs/Build/Stair"), 0);
}

TEST_F(SkillTrees, AHurtBotUsesItsNeedle)
{
    MakePlayer({0.0f, 0.0f, 200.0f});
    auto* bot = Bot({2}, {0.0f, 0.0f, 0.0f});
    RunFor(3.0f);
    // The needle makes none of the counted templates, so its use is read from the log line it
    // writes.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "加血"), 0) << "at full health";
    Health(bot).SetHealth(60.0f);
    RunFor(3.0f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "加血"), 1);
    // Asks only for a rise, since the exact amount belongs to the needle rules.
    EXPECT_GT(Health(bot).Health(), 60.0f);
}

}  // namespace
}  // namespace enemies_test
