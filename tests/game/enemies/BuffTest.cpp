/*
 * Puts buffs on a CustomEntityLogic host and runs frames to check when they tick, how long they
 * last and what they do to a zombie. AddBuff takes ownership of a buff, so a test keeps a shared
 * tick counter, or a raw pointer it reads while the buff is still held, to see what happens after
 * the move. CountingBuff covers the host's timing, restart and removal rules; the later tests use
 * the real heal, fire, burn and summon buffs with zombies from ReadyZombie.
 */
#include "engine/core/Find.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/buffs/AddHpBuff.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/buffs/FireBombBuff.h"
#include "game/enemies/buffs/ReduceHpBuff.h"
#include "game/enemies/buffs/SummonBuff.h"
#include "tests/game/enemies/AiBodyFixture.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

using game::BuffKind;
using game::CustomEntityLogic;

namespace enemies_test {
namespace {

// Counts its ticks and removals; names the removal order in a shared journal.
class CountingBuff : public game::BuffBase
{
public:
    // All copies have the kind FreezeBuff, so two of them on one host meet under the rule for
    // equal kinds. `removed` may be null when no journal is wanted.
    CountingBuff(CustomEntityLogic* host, float duration, float interval, bool additivity, std::string name = "",
                 std::vector<std::string>* removed = nullptr)
        : BuffBase(host, BuffKind::FreezeBuff, duration, interval, additivity), name(std::move(name)), removed(removed)
    {}
    void BuffLogic() override { ++(*ticks); }
    void OnRemove() override
    {
        if (removed) removed->push_back(name);
    }
    // Shared, because the host destroys the buff while the test still reads the count.
    std::shared_ptr<int> ticks = std::make_shared<int>(0);
    std::string name;
    std::vector<std::string>* removed;
};

class BuffTest : public AiBodyFixture
{
protected:
    // Adds a host if the object has none, so asking a bare object for its buffs gives a new, empty
    // host.
    CustomEntityLogic& HostOn(engine::SceneObject* object)
    {
        auto* host = object->GetComponent<CustomEntityLogic>();
        return host ? *host : *object->AddComponent<CustomEntityLogic>();
    }
    // A zombie with its buff host, set up from its row.
    engine::SceneObject* ReadyZombie(engine::Vector3 at = {})
    {
        auto* zombie = MakeZombie(1);
        zombie->GetTransform()->SetPosition(at);
        zombie->AddComponent<CustomEntityLogic>();
        Agent(zombie).SetData(1.0f, 1.0f);
        RunFrames(1);
        return zombie;
    }
    std::shared_ptr<int> AddCounting(CustomEntityLogic& host, float duration, float interval, bool additivity = true)
    {
        auto buff = std::make_unique<CountingBuff>(&host, duration, interval, additivity);
        auto ticks = buff->ticks;
        host.AddBuff(std::move(buff));
        return ticks;
    }
};

TEST_F(BuffTest, TicksAtTheFirstUpdateThenEachIntervalAndLeavesWhenItsTimeIsUp)
{
    // Ticks come at 0, 0.2, 0.4 and so on: 5 s hold 25 intervals plus the first tick, and the last
    // may fall on the very end, hence 25 or 26. An interval longer than the life, or a life of 0,
    // still gives the one first tick.
    struct Case
    {
        float duration, interval;
        int minTicks, maxTicks;
    } cases[] = {{5.0f, 0.2f, 25, 26}, {1.0f, 1.1f, 1, 1}, {0.0f, 0.1f, 1, 1}, {1.0f, 0.25f, 4, 5}};
    for (const Case& c : cases) {
        auto& host = HostOn(engine::SceneObject::Create("Host"));
        auto ticks = AddCounting(host, c.duration, c.interval);
        RunFrames(1);
        EXPECT_EQ(*ticks, 1) << c.duration << "/" << c.interval;
        RunFor(c.duration + 0.5f);
        EXPECT_GE(*ticks, c.minTicks) << c.duration << "/" << c.interval;
        EXPECT_LE(*ticks, c.maxTicks) << c.duration << "/" << c.interval;
        EXPECT_TRUE(host.m_Buffs.empty());
    }
}

TEST_F(BuffTest, ANonAdditiveBuffRestartsTheFirstOfItsKindWhileAdditiveOnesCoexist)
{
    testing_support::LogCapture log;
    auto& host = HostOn(engine::SceneObject::Create("Walker"));
    AddCounting(host, 1.0f, 0.1f);
    AddCounting(host, 1.0f, 0.1f);
    EXPECT_EQ(host.m_Buffs.size(), 2u);

    host.RemoveAllBuff();
    auto first = AddCounting(host, 1.0f, 0.1f, false);
    RunFor(0.8f);
    // Restarts `first` at 0.8 s, so that one now ends at about 1.8 s. This second buff is not kept
    // and its counter stays at 0.
    auto dropped = AddCounting(host, 1.0f, 0.1f, false);
    EXPECT_EQ(host.m_Buffs.size(), 1u);
    EXPECT_TRUE(log.HasInfo("Walker的FreezeBuff刷新"));
    RunFor(0.8f);  // past the first lifetime: the restart keeps it alive
    EXPECT_EQ(host.m_Buffs.size(), 1u);
    EXPECT_EQ(*dropped, 0);
    RunFor(0.4f);
    EXPECT_TRUE(host.m_Buffs.empty());
    // About 1.8 s at 0.1 s would give 18 ticks; 16 leaves room for frame times and is still more
    // than one lifetime of 1 s could give.
    EXPECT_GE(*first, 16);
}

TEST_F(BuffTest, RemoveAllBuffEndsEveryBuffInOrderAndDoesNothingOnAnEmptyHost)
{
    auto& host = HostOn(engine::SceneObject::Create("Host"));
    host.RemoveAllBuff();
    std::vector<std::string> removed;
    for (const char* name : {"a", "b", "c"})
        host.AddBuff(std::make_unique<CountingBuff>(&host, 5.0f, 0.1f, true, name, &removed));
    // No frame has run and the buffs last 5 s, so only this call can have removed them.
    host.RemoveAllBuff();
    EXPECT_EQ(removed, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(host.m_Buffs.empty());
}

TEST_F(BuffTest, TheHealBuffFillsAWoundedZombieInOneTickCappedAtItsMaximum)
{
    auto* zombie = ReadyZombie();
    auto& health = Health(zombie);
    health.SetHealth(health.MaxHealth() * 0.2f);
    auto& host = HostOn(zombie);
    host.AddBuff(std::make_unique<game::AddHpBuff>(&host, BuffKind::AddHpBuff, 1.5f, 0.1f, 30.0f));
    // Two of this kind stay side by side, so both tick in the one frame below and the cap must
    // hold for their sum.
    host.AddBuff(std::make_unique<game::AddHpBuff>(&host, BuffKind::AddHpBuff, 1.5f, 0.1f, 30.0f));
    EXPECT_EQ(host.m_Buffs.size(), 2u);
    RunFrames(1);
    EXPECT_FLOAT_EQ(health.Health(), health.MaxHealth());
}

TEST_F(BuffTest, ABurningAreaSetsLivingBodiesAlightAndOneBurnOutlivesTheFireByFiveSeconds)
{
    auto* zombie = ReadyZombie({1.0f, 0.0f, 0.0f});
    auto* dead = ReadyZombie({-1.0f, 0.0f, 0.0f});
    auto* far = ReadyZombie({6.0f, 0.0f, 0.0f});
    Health(dead).dead = true;
    // Plenty of health, so the burn cannot kill the zombie, and the loss can be read off at the
    // end.
    for (auto* body : {zombie, dead, far})
        Health(body).SetHealth(1000.0f);

    auto* fire = engine::SceneObject::Create("FireArea");
    auto& area = HostOn(fire);
    area.AddBuff(std::make_unique<game::FireBombBuff>(&area, BuffKind::FireBombBuff, 1.0f, 1.0f, 0.2f,
                                                      engine::LayerMask::Everything, game::HealthManager::PlayerUID));
    RunFrames(2);
    auto& burning = HostOn(zombie);
    ASSERT_EQ(burning.m_Buffs.size(), 1u);  // several colliders in reach restart one burn
    EXPECT_TRUE(HostOn(dead).m_Buffs.empty());
    EXPECT_TRUE(HostOn(far).m_Buffs.empty());

    RunFor(1.5f);
    EXPECT_TRUE(area.m_Buffs.empty());
    EXPECT_EQ(burning.m_Buffs.size(), 1u);
    RunFor(3.5f);  // the last restart came as the fire ended, about 1 s in
    EXPECT_EQ(burning.m_Buffs.size(), 1u);
    // Past the burn's end: the last restart at about 1 s plus its five seconds.
    RunFor(1.0f);
    EXPECT_TRUE(burning.m_Buffs.empty());
    const float burnt = 1000.0f - Health(zombie).Health();
    EXPECT_GT(burnt, 25.0f);
    // 6 s of ticks 0.2 s apart make 30, with 2 to spare, at 1 damage each; the lower bound of 25
    // is five seconds' worth.
    EXPECT_LE(burnt, 1.0f * (6.0f / 0.2f + 2.0f));
    EXPECT_FLOAT_EQ(Health(far).Health(), 1000.0f);
}

TEST_F(BuffTest, ABurnDoesNoDamageOnceTheBattleHasEnded)
{
    auto* zombie = ReadyZombie();
    Health(zombie).SetHealth(500.0f);
    auto& host = HostOn(zombie);
    link.finished = true;
    host.AddBuff(std::make_unique<game::ReduceHpBuff>(&host, BuffKind::ReduceHpBuff, 1.0f, 0.2f, 10.0f, false, 1000));
    RunFor(1.5f);
    EXPECT_FLOAT_EQ(Health(zombie).Health(), 500.0f);
}

TEST_F(BuffTest, TheSummonBuffMakesExactlyOneCountlessMinionOnTheRing)
{
    // A small spider: the free-spot test sizes its capsule by the template's agent.
    engine::TemplateRegistry::Register("Prefabs/Test/Minion", [](engine::SceneObject& root) {
        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        agent->radius = 0.2f;
        agent->height = 0.6f;
        agent->SetEnabled(false);
    });
    auto minions = [] {
        int count = 0;
        // The search takes in inactive objects, so those are left out by hand; the height of 0.6
        // tells minions from the zombie's own agent.
        for (const auto* agent : engine::FindObjectsOfType<engine::NavMeshAgent>(true))
            if (agent->height == 0.6f && agent->GetSceneObject()->IsActiveInHierarchy()) ++count;
        return count;
    };
    auto* zombie = ReadyZombie();
    auto& host = HostOn(zombie);
    auto buff = std::make_unique<game::SummonBuff>(&host, BuffKind::SummonBuff, 1.0f, 1.1f,
                                                   engine::Resources::Load<engine::Template>("Prefabs/Test/Minion"),
                                                   2.0f, 3.0f);
    // Valid only while the host holds the buff, so its fields are read before the frames below run
    // it out.
    const game::SummonBuff* summon = buff.get();
    host.AddBuff(std::move(buff));
    EXPECT_FLOAT_EQ(summon->agentHeight, 0.6f);
    EXPECT_FLOAT_EQ(summon->agentRadius, 0.2f);
    // The interval of 1.1 s is longer than the life of 1 s, so one tick comes and one minion is
    // made.
    RunFor(2.0f);
    EXPECT_EQ(minions(), 1);
    EXPECT_TRUE(host.m_Buffs.empty());
}

TEST_F(BuffTest, RingPointsStayBetweenTheRadii)
{
    // The points are random, so many are drawn; the 1e-4 below covers rounding.
    for (int i = 0; i < 200; ++i) {
        const engine::Vector2 p = game::SummonBuff::ReturnCircleRandom(2.0f, 3.0f);
        const float r = std::sqrt(p.x * p.x + p.y * p.y);
        EXPECT_GE(r, 2.0f - 1e-4f);
        EXPECT_LE(r, 3.0f + 1e-4f);
    }
}

}  // namespace
}  // namespace enemies_test
