/*
 * Sets up zombies from the row table and bots from a record, then reads back what SetData wrote to
 * the health, the attack and the behaviour tree. Later tests drive the finished body through
 * battle start, tree groups, moves, freezing and a walk on a nav mesh. The agent steers its
 * behaviour through tree variables, which MainTree and TreeValue read. Row edits the shared table
 * that SetData reads, so it must be used before SetData, and the GameManager flags that hold a
 * body back are set before the body is made.
 */
#include "game/enemies/MonsterAgent.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSystem.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/PistolShootAttack.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/state/MediumManager.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

using engine::ai::BehaviorTree;
using game::MonsterAgent;

namespace enemies_test {
namespace {

// The first tree on the body; for a bot with several trees this is the one of group 0.
BehaviorTree& MainTree(engine::SceneObject* body) { return *body->GetComponents<BehaviorTree>().front(); }

// A missing variable or one of another type gives T{}, so false or 0 does not show that the
// variable exists; HasVariable does.
template <class T>
T TreeValue(BehaviorTree& tree, std::string_view name)
{
    const auto* variable = tree.GetVariable(name);
    const T* value = variable ? variable->As<T>() : nullptr;
    return value ? *value : T{};
}

// Throws for an unknown id, so a wrong number fails the test at once instead of editing nothing.
game::ZombieData& Row(int id)
{
    for (auto& row : game::MediumManager::Instance()->ZombieDatas())
        if (row->Id == id) return *row;
    throw std::runtime_error("no row");
}

class MonsterAgentTest : public AiBodyFixture
{};

TEST_F(MonsterAgentTest, ZombieHealthIsTheTruncatedRowHpTimesTheWaveRatio)
{
    Row(1).Hp = 37.9f;
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.5f, 2.0f);

    // 37.9 is cut to 37 before the ratio: 37 × 1.5 = 55.5, where the full number would give 56.85.
    EXPECT_FLOAT_EQ(Health(zombie).maxHealth, 55.5f);
    EXPECT_FLOAT_EQ(Health(zombie).health, 55.5f);
    EXPECT_FLOAT_EQ(Agent(zombie)._damage, Row(1).AtkDmg * 2.0f);
    // The tree gets half a metre more than the row's range, the same reach the melee attack uses.
    EXPECT_FLOAT_EQ(TreeValue<float>(MainTree(zombie), "AtkRange"), Row(1).AtkRange + 0.5f);
    EXPECT_FALSE(Agent(zombie).IsSummer);
}

struct SkillCase
{
    std::string skill;
    std::vector<std::string> written;  // "Can…" and "…CD" variables the set-up writes
    // A "Can…" variable must be false here, but a "…CD" variable must not exist at all.
    std::vector<std::string> notWritten;
};

class ZombieSkillTest : public MonsterAgentTest, public testing::WithParamInterface<SkillCase>
{};

TEST_P(ZombieSkillTest, WritesOneCanVariablePerSkillAndACooldownOnlyWhenItHasOne)
{
    Row(1).Skill = GetParam().skill;
    auto* zombie = MakeZombie(1);
    BehaviorTree& tree = MainTree(zombie);
    // The asset declares these; reset them so only the set-up's writes show.
    for (const char* name : {"CanHeal", "CanSummon", "CanExplode"})
        tree.SetVariableValue(name, false);
    Agent(zombie).SetData(1.0f, 1.0f);

    for (const auto& name : GetParam().written)
        EXPECT_TRUE(tree.HasVariable(name) &&
                    (name.starts_with("Can") ? TreeValue<bool>(tree, name) : TreeValue<float>(tree, name) > 0.0f))
            << name;
    for (const auto& name : GetParam().notWritten)
        EXPECT_FALSE(name.starts_with("Can") ? TreeValue<bool>(tree, name) : tree.HasVariable(name)) << name;
}

// Ids are joined with &. 1 and 2 bring cooldowns, 3 does not, and 9 switches on none of these
// skills.
INSTANTIATE_TEST_SUITE_P(Rows, ZombieSkillTest,
                         testing::Values(SkillCase{"", {}, {"CanHeal", "CanSummon", "CanExplode", "ExplodeCD"}},
                                         SkillCase{
                                             "1&2", {"CanHeal", "HealCD", "CanSummon", "SummonCD"}, {"CanExplode"}},
                                         SkillCase{"3", {"CanExplode"}, {"ExplodeCD", "CanHeal"}},
                                         SkillCase{"9", {}, {"CanHeal", "CanSummon", "CanExplode"}}));

TEST_F(MonsterAgentTest, BotTakesItsNumbersFromItsRecordAndItsSkillsFromTheList)
{
    auto* bot = MakeBot(2001);
    auto record = MakeRecord(2001, 150.0f, 20.0f);
    *record->SkillList = {2, 8, 5};
    record->SkillRange = 12.0f;
    record->IsBadGuy = true;
    Agent(bot).SetData(7.0f, record);

    BehaviorTree& tree = MainTree(bot);
    EXPECT_FLOAT_EQ(Health(bot).maxHealth, 150.0f);
    EXPECT_TRUE(TreeValue<bool>(tree, "CanNeedle"));
    EXPECT_TRUE(TreeValue<bool>(tree, "CanBuild"));
    EXPECT_TRUE(TreeValue<bool>(tree, "CanThrow"));
    EXPECT_FLOAT_EQ(TreeValue<float>(tree, "SkillRange"), 12.0f);
    EXPECT_FLOAT_EQ(TreeValue<float>(tree, "ThrowCD"), 10.0f);   // the grenade row
    EXPECT_FLOAT_EQ(TreeValue<float>(tree, "BuildCD"), 25.0f);   // the shield row
    EXPECT_FLOAT_EQ(TreeValue<float>(tree, "NeedleCD"), 20.0f);  // the needle row
    // Not a fixed value: the set-up may take up to 70 off the row's range, and CheckMoveTime may
    // lie anywhere from 0.5 to 1, so both are checked by their bounds.
    const float range = TreeValue<float>(tree, "AtkRange");
    EXPECT_GE(range, Row(2001).AtkRange - 70.0f);
    EXPECT_LE(range, Row(2001).AtkRange);
    const float check = TreeValue<float>(tree, "CheckMoveTime");
    EXPECT_GE(check, 0.5f);
    EXPECT_LE(check, 1.0f);
    EXPECT_TRUE(Agent(bot).IsBadGuy);
    // The agent keeps the same record object, so later changes to it, such as a new score, reach
    // the agent.
    EXPECT_EQ(Agent(bot).playerInfo, record);
}

// Put together at run time, the agent wakes before the parts added after it; its set-up still finds them.
TEST_F(MonsterAgentTest, AgentWokenBeforeItsPartsFindsThemWhenItIsSetUp)
{
    auto* bot = engine::SceneObject::Create("Bot");
    bot->AddComponent<BehaviorTree>()->treePath = "BehaviorTrees/Test/BotIdle";
    auto& agent = *bot->AddComponent<MonsterAgent>();
    // The id picks the row, so it has to be there before SetData.
    agent.m_Id = 2001;
    bot->AddComponent<engine::NavMeshAgent>();
    bot->AddComponent<engine::NavMeshObstacle>();
    auto* health = bot->AddComponent<game::ZombieHealth>();
    auto* gun = bot->AddComponent<game::PistolShootAttack>();
    agent.SetData(0.0f, MakeRecord(2003, 150.0f, 20.0f));
    EXPECT_FLOAT_EQ(health->maxHealth, 150.0f);
    EXPECT_EQ(agent.AttackAgent(), gun);
    // The gun keeps the row's full range, unlike the tree's AtkRange, which may be shorter.
    EXPECT_FLOAT_EQ(gun->AttackDistance(), Row(2001).AtkRange);
    EXPECT_EQ(agent.Agent(), bot->GetComponent<engine::NavMeshAgent>());
}

TEST_F(MonsterAgentTest, MasterModeSwitchesOnceAtTwoKills)
{
    auto* bot = MakeBot(2001);
    auto record = MakeRecord(2001);
    Agent(bot).SetData(0.0f, record);
    Agent(bot).CheckMasterMode();
    EXPECT_FALSE(Agent(bot)._isMaster);

    record->Score = 2;
    Agent(bot).CheckMasterMode();
    EXPECT_TRUE(Agent(bot)._isMaster);
    EXPECT_FLOAT_EQ(TreeValue<float>(MainTree(bot), "CheckMoveTime"), 0.1f);
    // A marker: a second switch would write 0.1 over it, so 0.7 at the end shows that a score of 3
    // changed nothing.
    MainTree(bot).SetVariableValue("CheckMoveTime", 0.7f);
    record->Score = 3;
    Agent(bot).CheckMasterMode();
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "开启高手模式"), 1);
    EXPECT_FLOAT_EQ(TreeValue<float>(MainTree(bot), "CheckMoveTime"), 0.7f);
}

TEST_F(MonsterAgentTest, RecordLessBotKeepsTemplateHealthAndNeverEntersMasterMode)
{
    auto* bot = MakeBot(2002);
    Health(bot).maxHealth = Health(bot).health = 80.0f;
    // Without a record there is no health to take over and no score to read, so both calls have to
    // cope with null.
    Agent(bot).SetData(0.0f, nullptr);
    Agent(bot).CheckMasterMode();
    EXPECT_FLOAT_EQ(Health(bot).health, 80.0f);
    EXPECT_FALSE(Agent(bot)._isMaster);
}

TEST_F(MonsterAgentTest, GroupSwitchRunsOnlyTheTreesOfThatGroup)
{
    auto* bot = MakeBot(2001);
    auto trees = bot->GetComponents<BehaviorTree>();
    RunFrames(1);
    EXPECT_TRUE(trees[0]->IsEnabled());
    EXPECT_FALSE(trees[1]->IsEnabled());

    // trees[1] belongs to group 1. The switch moves monsterBT to it and turns the old tree off, so
    // the two do not run together.
    Agent(bot).ChangeBTbyGroup(1);
    EXPECT_EQ(Agent(bot).monsterBT.Get(), trees[1]);
    EXPECT_FALSE(trees[0]->IsEnabled());
    EXPECT_TRUE(trees[1]->IsRunning());
}

TEST_F(MonsterAgentTest, BodyWaitsForTheBattleStartWithAgentTreeAndAnimationOff)
{
    // Set before the body is made, so that it finds the battle not yet started when it first runs.
    game::GameManager::Instance()->IsStart = false;
    auto* zombie = MakeZombie(1);
    RunFrames(2);
    EXPECT_FALSE(Agent(zombie).agent->IsEnabled());
    EXPECT_FALSE(MainTree(zombie).IsEnabled());
    EXPECT_FALSE(Agent(zombie)._animator->IsEnabled());

    game::GameManager::Instance()->IsStart = true;
    RunFrames(1);
    EXPECT_TRUE(MainTree(zombie).IsEnabled());
    EXPECT_TRUE(Agent(zombie)._animator->IsEnabled());
}

TEST_F(MonsterAgentTest, TutorialBotStandsWithEveryTreeOff)
{
    game::GameManager::Instance()->IsTeachLevel = true;
    auto* bot = MakeBot(2001);
    Agent(bot).SetData(0.0f, MakeRecord(-1000, 60.0f));
    RunFrames(3);
    for (auto* tree : bot->GetComponents<BehaviorTree>())
        EXPECT_FALSE(tree->IsEnabled());
    EXPECT_FLOAT_EQ(Health(bot).health, 60.0f);
    EXPECT_TRUE(Agent(bot).obstacle->IsEnabled());
    // The manager is a singleton, so the flag could otherwise carry over into later tests.
    game::GameManager::Instance()->IsTeachLevel = false;
}

// A moving body has its agent on, a standing one its obstacle; with both on, it would have to
// avoid itself.
TEST_F(MonsterAgentTest, MoveOrdersNeverLeaveAgentAndObstacleOnTogether)
{
    auto* zombie = MakeZombie(1);
    MonsterAgent& agent = Agent(zombie);

    agent.UpdatePosition({0.5f, 0.0f, 0.0f});  // inside the stopping distance
    EXPECT_FALSE(agent.agent->IsEnabled());
    EXPECT_TRUE(agent.obstacle->IsEnabled());

    agent.UpdatePosition({5.0f, 0.0f, 0.0f});
    EXPECT_TRUE(agent.agent->IsEnabled());
    EXPECT_FALSE(agent.obstacle->IsEnabled());
    EXPECT_FALSE(agent.HasArrived());

    agent.Freeze();
    // A frozen body drops the order: the agent stays off and the destination is still the 5 m
    // point from before.
    agent.UpdatePosition({-5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent.agent->IsEnabled());
    EXPECT_TRUE(agent.agent->GetDestination() == engine::Vector3(5.0f, 0.0f, 0.0f));
}

TEST_F(MonsterAgentTest, TurningTowardsAPointAboveOrBelowChangesNothing)
{
    auto* zombie = MakeZombie(1);
    const engine::Quaternion before = zombie->GetTransform()->GetRotation();
    RunFrames(1);
    // Straight up there is no horizontal direction to turn to, so the rotation must stay as it is;
    // the sideways point below shows that turning does work.
    Agent(zombie).UpdateRotation({0.0f, 5.0f, 0.0f});
    EXPECT_TRUE(zombie->GetTransform()->GetRotation() == before);
    Agent(zombie).UpdateRotation({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(zombie->GetTransform()->GetRotation() == before);
}

TEST_F(MonsterAgentTest, FreezeHoldsTheBodyAndTheThawLetsItGoUnlessFightingEnded)
{
    auto* zombie = MakeZombie(1);
    RunFrames(1);
    Agent(zombie).MyFreeze(1.0f);
    RunFor(0.5f);
    EXPECT_TRUE(Agent(zombie).isFreeze);
    EXPECT_FLOAT_EQ(Agent(zombie)._animator->speed, 0.0f);
    EXPECT_FALSE(MainTree(zombie).IsEnabled());
    RunFor(0.6f);
    EXPECT_FALSE(Agent(zombie).isFreeze);
    EXPECT_TRUE(MainTree(zombie).IsEnabled());

    // Fighting ends during the freeze. The thaw still clears isFreeze after 1 s, but must not
    // switch the tree or the agent back on.
    Agent(zombie).MyFreeze(1.0f);
    Agent(zombie).StopAIBehavior();
    RunFor(1.1f);
    EXPECT_FALSE(Agent(zombie).isFreeze);
    EXPECT_FALSE(MainTree(zombie).IsEnabled());
    EXPECT_FALSE(Agent(zombie).agent->IsEnabled());
}

TEST_F(MonsterAgentTest, IceCopiesAreMadeOnTheFirstFreezeAndShownOnlyWhileFrozen)
{
    auto* zombie = MakeZombie(1);
    auto* torso = engine::SceneObject::Create("Torso");
    // The skin has to hang on the body before the first freeze, since the copies are made then.
    torso->GetTransform()->SetParent(zombie->GetTransform()->Find("Hips/Spine"), false);
    auto* plain = torso->AddComponent<engine::SkinnedMeshRenderer>();
    plain->sharedMaterials = {std::make_shared<engine::Material>("Standard")};
    RunFrames(1);

    Agent(zombie).MyFreeze(0.5f);
    ASSERT_EQ(Agent(zombie)._skins2.size(), 1u);
    engine::SkinnedMeshRenderer* ice = Agent(zombie)._skins2[0].Get();
    ASSERT_NE(ice, nullptr);
    // The copy hangs beside the skin, under the same bone, and takes its place on screen while the
    // skin is off.
    EXPECT_EQ(ice->GetTransform()->GetParent(), torso->GetTransform()->GetParent());
    EXPECT_EQ(ice->sharedMaterials.front()->GetShader()->GetName(), "RimLight");
    EXPECT_FALSE(plain->IsEnabled());
    EXPECT_TRUE(ice->GetSceneObject()->IsActiveSelf());
    RunFor(0.6f);
    EXPECT_TRUE(plain->IsEnabled());
    EXPECT_FALSE(ice->GetSceneObject()->IsActiveSelf());

    Agent(zombie).MyFreeze(0.5f);  // the copies are reused
    EXPECT_EQ(Agent(zombie)._skins2.size(), 1u);
    EXPECT_EQ(Agent(zombie)._skins2[0].Get(), ice);
}

TEST_F(MonsterAgentTest, WalksToAPointOnTheNavMeshAndBlendsTheWalk)
{
    engine::NavGeometry floor;
    // The second value holds half sizes: the top lies at y = 0 and reaches 10 m each way, so the
    // goal at x 6, z 4 is on it.
    floor.AddBox({0.0f, -0.25f, 0.0f}, {10.0f, 0.25f, 10.0f});
    ASSERT_TRUE(engine::NavMeshSystem::Get().LoadLevel(floor));
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    RunFrames(1);

    const engine::Vector3 goal{6.0f, 0.0f, 4.0f};
    ASSERT_TRUE(RunUntil(
        [&] {
            // The order is repeated with each check. HasArrived alone is not enough: the body must
            // also stand within 1.2 m of the goal.
            Agent(zombie).UpdatePosition(goal);
            return Agent(zombie).HasArrived() &&
                   engine::Vector3::Distance(zombie->GetTransform()->GetPosition(), goal) < 1.2f;
        },
        900));
    EXPECT_GT(Agent(zombie).m_PreSpeed, 0.0f);
    RunFrames(1);
    Agent(zombie).UpdatePosition(goal);  // arrived: it stands as an obstacle
    EXPECT_TRUE(Agent(zombie).obstacle->IsEnabled());
    EXPECT_FALSE(Agent(zombie).agent->IsEnabled());
}

}  // namespace
}  // namespace enemies_test
