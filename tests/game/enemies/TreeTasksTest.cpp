/*
 * Tests the enemies' behavior tree tasks at two levels. Reload time, jump planning and waypoint
 * order are checked by calling the task code directly, without a running tree. The other tasks run
 * inside small trees written as JSON text, which a fixture parses, binds to a body and starts;
 * results come back through tree variables, the tree's status, the log and the link's counters.
 * Variables a test sets itself are bound after the tree has started, so such a tree either repeats
 * its check or is restarted.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/ai/TreeAsset.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/tasks/EnemyTasks.h"
#include "game/enemies/tasks/MyJump.h"
#include "game/enemies/tasks/MyReload.h"
#include "game/enemies/tasks/WaypointRoute.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using engine::Vector3;

// A body running a tree given as text, with the game's tasks known to the runtime.
class TreeTasks : public enemies_test::AiBodyFixture
{
protected:
    TreeTasks() { game::RegisterEnemyTasks(); }

    // Root is one JSON node, while variables is pasted straight behind the last built-in entry and
    // so must begin with a comma when it is not empty. Agent is bound before the tree starts;
    // Player stays unset until the caller fills it.
    engine::ai::BehaviorTree& RunTree(engine::SceneObject* body, const std::string& root,
                                      const std::string& variables = "")
    {
        auto* tree = body->GetComponent<engine::ai::BehaviorTree>();
        tree->SetAsset(engine::ai::TreeAsset::Parse(
            "BehaviorTrees/Test/Case",
            R"({"name": "Case", "group": 0, "variables": [{"name": "Agent", "type": "Behaviour"},
                {"name": "Player", "type": "SceneObject"}, {"name": "Found", "type": "SceneObject"},
                {"name": "IsJumping", "type": "Bool"}, {"name": "Health", "type": "Float", "value": 100})" +
                variables + "], \"root\": " + root + "}"));
        // The cast stores the agent as its base type, matching the Behaviour type the variable is
        // declared with.
        tree->SetVariableValue("Agent", static_cast<engine::Behaviour*>(&Agent(body)));
        tree->SetEnabled(true);
        tree->StartBehavior();
        return *tree;
    }
    static engine::SceneObject* Found(engine::ai::BehaviorTree& tree)
    {
        const auto* found = tree.GetVariable("Found")->As<engine::Ref<engine::SceneObject>>();
        // Gives null both when the variable holds another type and when nothing has been found.
        return found ? found->Get() : nullptr;
    }
};

TEST(ReloadTime, FollowsTheGunWordInTheBodysName)
{
    EXPECT_FLOAT_EQ(game::MyReload::ReloadSeconds("ShotGunEnemyNew(Clone)"), 0.8f);
    // The gun word decides, not the whole name: SR gives 2 s and ShotGun 0.8 s, while a name with
    // neither falls back to 1.5 s.
    EXPECT_FLOAT_EQ(game::MyReload::ReloadSeconds("SREnemyNew"), 2.0f);
    EXPECT_FLOAT_EQ(game::MyReload::ReloadSeconds("Lucky Joe"), 1.5f);  // a roster bot, named after its player
}

TEST(JumpArc, ApexAndRiseTimeFollowTheSlope)
{
    const Vector3 from{0.0f, 0.0f, 0.0f};
    const Vector3 forward{0.0f, 0.0f, 1.0f};
    struct Case
    {
        float rise;
        Vector3 apex;
        float riseTime;
    };
    const float flight = 1.0f;
    // Landing 2 ahead and 0.6 up puts the apex straight above the start, 0.1 over the landing
    // height, with 0.6 of the flight spent rising. A drop of 1 puts it above the landing point,
    // 0.1 over the start, after 0.4. The gentler rise of 0.5 has its apex 2 ahead at the start's
    // own height, after two thirds.
    for (const Case& c : {Case{0.6f, {0.0f, 0.7f, 0.0f}, 0.6f}, Case{-1.0f, {0.0f, 0.1f, 2.0f}, 0.4f},
                          Case{0.5f, {0.0f, 0.0f, 2.0f}, 2.0f / 3.0f}}) {
        const auto arc = game::MyJump::PlanArc(from, {0.0f, c.rise, 2.0f}, forward, flight);
        EXPECT_NEAR(Vector3::Distance(arc.apex, c.apex), 0.0f, 1e-5f) << c.rise;
        EXPECT_NEAR(arc.rise, c.riseTime, 1e-5f) << c.rise;
        // Whatever the slope, rise and fall together must use up exactly the flight time.
        EXPECT_NEAR(arc.rise + arc.fall, flight, 1e-5f) << c.rise;
    }
}

TEST(JumpLanding, NoGroundALedgeTooHighOrAPitRefuseTheHop)
{
    const Vector3 from{0.0f, 1.0f, 0.0f};
    // An empty optional stands for no ground found under the landing point.
    EXPECT_FALSE(game::MyJump::CanLand(std::nullopt, from, 1.0f));
    // The start is at height 1, so this ledge is 1.2 above it, and the pit below is 2.5 beneath
    // it.
    EXPECT_FALSE(game::MyJump::CanLand(Vector3{0.0f, 2.2f, 2.0f}, from, 1.0f));
    EXPECT_FALSE(game::MyJump::CanLand(Vector3{0.0f, -1.5f, 2.0f}, from, 1.0f));
}

class Route : public enemies_test::AiBodyFixture
{
protected:
    game::WaypointRoute RouteOf(int count)
    {
        game::WaypointRoute route;
        engine::ai::SceneObjectList points;
        // The points keep their default position, because these tests look only at the index and
        // the pause.
        for (int i = 0; i < count; ++i)
            points.emplace_back(engine::SceneObject::Create("WayPoint"));
        route.waypoints.SetValue(points);
        return route;
    }
};

TEST_F(Route, TheNextPointGoesInOrderOrAtRandomAndASinglePointRepeats)
{
    game::WaypointRoute ordered = RouteOf(3);
    // Index 2 is the last of three, so the ordered advance wraps round to 0.
    ordered.waypointIndex = 2;
    EXPECT_TRUE(ordered.PauseThenAdvance());
    EXPECT_EQ(ordered.waypointIndex, 0);

    game::WaypointRoute single = RouteOf(1);
    // With one point, random patrol cannot pick a different one, so the rule tested below gives
    // way and index 0 repeats.
    single.randomPatrol.SetValue(true);
    EXPECT_TRUE(single.PauseThenAdvance());
    EXPECT_EQ(single.waypointIndex, 0);

    game::WaypointRoute shuffled = RouteOf(4);
    shuffled.randomPatrol.SetValue(true);
    // A draw that allowed the current point would pass 20 legs of four points with a chance of
    // only 0.75 to the 20th, about 0.3 percent.
    for (int leg = 0; leg < 20; ++leg) {
        const int before = shuffled.waypointIndex;
        // Stops at a refused advance, since the index would then be unchanged and the next check
        // would mislead.
        ASSERT_TRUE(shuffled.PauseThenAdvance());
        EXPECT_NE(shuffled.waypointIndex, before);
    }
}

TEST_F(Route, TheFirstArrivalWaitsOnlyUntilTheGameClockPassesThePauseLaterOnesTheWholePause)
{
    game::WaypointRoute route = RouteOf(2);
    route.waypointPauseDuration.SetValue(2.0f);
    RunFor(1.0f);
    EXPECT_FALSE(route.PauseThenAdvance());  // arrival time still 0: waits until the clock reads 2
    // The clock now reads about 2.1, past the pause of 2 counted from 0.
    RunFor(1.1f);
    EXPECT_TRUE(route.PauseThenAdvance());
    EXPECT_FALSE(route.PauseThenAdvance());  // now the arrival is stamped
    // The arrival was stamped at about 2.1, so the pause ends at 4.1: this run reaches 4.0 and is
    // refused, the next reaches 4.2 and passes.
    RunFor(1.9f);
    EXPECT_FALSE(route.PauseThenAdvance());
    RunFor(0.2f);
    EXPECT_TRUE(route.PauseThenAdvance());
}

// The distance condition takes the body's attack reach when it has a body, else its bound magnitude.
TEST_F(TreeTasks, TheDistanceConditionUsesTheAttackReachOfItsBody)
{
    struct Case
    {
        bool withAgent;
        float playerAt;
        bool found;
    };
    // With the agent the limit is 2, so 1.9 is found and 2.1 is not. Without it the magnitude of 3
    // applies, so the same 2.1 is found and the limit moves to between 2.9 and 3.1.
    for (const Case& c : {Case{true, 1.9f, true}, Case{true, 2.1f, false}, Case{false, 2.1f, true},
                          Case{false, 2.9f, true}, Case{false, 3.1f, false}}) {
        engine::SceneObject* zombie = MakeZombie(1);  // Walker: reach 1.5 + 0.5
        Agent(zombie).SetData(1.0f, 1.0f);
        engine::SceneObject* player = MakePlayer({0.0f, 0.0f, c.playerAt});
        // The trailing comma belongs to the optional field, so the JSON stays valid when the field
        // is left out.
        const std::string agent = c.withAgent ? R"("agent": {"var": "Agent"},)" : "";
        auto& tree = RunTree(zombie, R"({"type": "Repeater", "fields": {"repeatForever": true}, "children": [
            {"type": "WithinDistance", "fields": {)" +
                                         agent + R"( "targetObject": {"var": "Player"},
             "magnitude": 3, "returnedObject": {"var": "Found"}}}]})");
        // The tree is already started when Player is set; the endless repeater makes the condition
        // run again with the value in place.
        tree.SetVariableValue("Player", player);
        RunFrames(2);
        EXPECT_EQ(Found(tree) == player, c.found) << c.withAgent << " " << c.playerAt;
        engine::Destroy(zombie);
        engine::Destroy(player);
        RunFrames(1);
    }
}

TEST_F(TreeTasks, TheDistanceConditionPassesOverADeadBody)
{
    engine::SceneObject* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    engine::SceneObject* player = MakePlayer({0.0f, 0.0f, 1.0f});
    auto& tree = RunTree(zombie, R"({"type": "Repeater", "fields": {"repeatForever": true}, "children": [
        {"type": "WithinDistance", "fields": {"targetObject": {"var": "Player"}, "magnitude": 3,
         "returnedObject": {"var": "Found"}}}]})");
    tree.SetVariableValue("Player", player);
    // At 1 m the player is well within the magnitude of 3, so only this flag can keep him from
    // being found.
    player->GetComponent<game::HealthManager>()->dead = true;
    RunFrames(2);
    EXPECT_EQ(Found(tree), nullptr);
}

// A body whose fight check found nobody (the player dead and off the field) and went on to a lower branch notices
// the player once he is back, though that check only re-runs while the lower branch does.
TEST_F(TreeTasks, TheDistanceConditionWatchedFromALowerBranchFindsATargetThatCameBack)
{
    engine::SceneObject* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    engine::SceneObject* player = MakePlayer({0.0f, 0.0f, 2.0f});
    player->SetActive(false);
    // NameToLayer gives a layer's index, while the condition takes a mask, so the index is turned
    // into its bit.
    const int layers = 1 << engine::LayerMask::NameToLayer("Player");
    // No target object is given, so the condition searches by layer. The 100 s wait far outlasts
    // the test: the tree cannot come back to the check by finishing the lower branch, only through
    // the LowerPriority abort.
    auto& tree = RunTree(zombie, R"({"type": "Repeater", "fields": {"repeatForever": true}, "children": [
        {"type": "Selector", "children": [
          {"type": "Sequence", "abort": "LowerPriority", "children": [
            {"type": "WithinDistance", "fields": {"objectLayerMask": )" +
                                     std::to_string(layers) + R"(, "magnitude": 10,
             "returnedObject": {"var": "Found"}}}]},
          {"type": "Wait", "fields": {"waitTime": 100}}]}]})");
    RunFrames(3);
    // The player must be missed first, or finding him later would not show that the check was run
    // again.
    ASSERT_EQ(Found(tree), nullptr);
    player->SetActive(true);
    RunFor(1.5f);
    EXPECT_EQ(Found(tree), player);
}

// The dying branch carries out the death once health reaches zero: counted once, the trees gone.
TEST_F(TreeTasks, TheDyingTaskKillsTheZombieOnce)
{
    engine::SceneObject* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    // The tree's Health variable starts at 100 and the test never writes it, so the death branch
    // opens only once the damage done to the body has reached that variable. The wait of 10 s is
    // longer than the run, which leaves the abort as the way in.
    RunTree(zombie, R"({"type": "Repeater", "fields": {"repeatForever": true}, "children": [
        {"type": "Selector", "children": [
          {"type": "Sequence", "abort": "LowerPriority", "children": [
            {"type": "CompareVariable", "fields": {"variable": {"var": "Health"}, "operation": "LessOrEqual", "value": 0}},
            {"type": "MyDeath", "fields": {"agent": {"var": "Agent"}}}]},
          {"type": "Wait", "fields": {"waitTime": 10}}]}]})");
    RunFrames(2);
    const int before = link.counters.GetKillCount();
    RunFor(1.5f);  // past the spawn shield
    Health(zombie).TakeDamage(game::HealthManager::PlayerUID, 1000.0f, nullptr);
    RunFrames(3);
    EXPECT_EQ(link.counters.GetKillCount(), before + 1);
    // The body itself still exists at this point; only its tree component has been removed.
    EXPECT_EQ(zombie->GetComponent<engine::ai::BehaviorTree>(), nullptr);
    EXPECT_EQ(link.Count("Removed"), 1);
}

// A dodge happens with the body's cover chance: never at 0 (the task fails at once), always at 1.
TEST_F(TreeTasks, TheDodgeFollowsTheCoverChance)
{
    for (const float chance : {0.0f, 1.0f}) {
        engine::SceneObject* bot = MakeBot(2001);
        Agent(bot).SetData(0.0f, MakeRecord(1001));
        engine::SceneObject* threat = MakePlayer({0.0f, 0.0f, 10.0f});
        auto& tree = RunTree(bot, R"({"type": "Sequence", "children": [
            {"type": "MyCover", "fields": {"agent": {"var": "Agent"}, "targetSceneNode": {"var": "Player"},
             "navSpeed": 3, "coverRange": {"var": "Chance"}, "_isEnd": {"var": "Ended"}}}]})",
                             R"(, {"name": "Chance", "type": "Float"}, {"name": "Ended", "type": "Bool"})");
        tree.SetVariableValue("Player", threat);
        tree.SetVariableValue("Chance", chance);
        // The tree was started before Player and Chance had values. Restarting makes the task
        // decide with both set, and without a repeater its result stays readable as the tree's
        // status.
        tree.RestartBehavior();
        RunFrames(2);
        // Without a mesh the side-step ends where it starts: the dodge succeeds at once.
        EXPECT_EQ(tree.GetStatus(), chance == 0.0f ? engine::ai::TaskStatus::Failure : engine::ai::TaskStatus::Success);
        engine::Destroy(bot);
        engine::Destroy(threat);
        RunFrames(1);
    }
}

// A tree naming a task the game does not have says so with the file and the node, and runs the rest.
TEST_F(TreeTasks, AnUnknownTaskIsReportedAndTheRestOfTheTreeStillActs)
{
    engine::SceneObject* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    // A Selector stops at its first success, so MyDeath is reached only if the unknown node does
    // not count as one.
    RunTree(zombie, R"({"type": "Selector", "children": [
        {"type": "MyFly", "name": "Wings", "fields": {"agent": {"var": "Agent"}}},
        {"type": "MyDeath", "fields": {"agent": {"var": "Agent"}}}]})");
    RunFrames(3);
    EXPECT_TRUE(log.HasError("BehaviorTrees/Test/Case"));
    EXPECT_TRUE(log.HasError("MyFly"));
    EXPECT_TRUE(Health(zombie).dead);
}

TEST_F(TreeTasks, AMissingTreeLeavesTheBodyIdleWithAnError)
{
    auto* body = engine::SceneObject::Create("Lost");
    // A bare object without the fixture's usual parts: the path is set after the component is
    // added, and the failed load shows up during the frames that follow.
    body->AddComponent<engine::ai::BehaviorTree>()->treePath = "BehaviorTrees/Zombie/NoSuchTree";
    RunFrames(3);
    EXPECT_TRUE(log.HasError("NoSuchTree"));
    EXPECT_EQ(body->GetComponent<engine::ai::BehaviorTree>()->GetStatus(), engine::ai::TaskStatus::Inactive);
}

}  // namespace
