/*
 * Checks what damage does to zombies and bots: health, the head-shot flag, the kill counters, the
 * kill announcement, and what happens to the body afterwards. A test builds a body, gives it data,
 * lets game time pass, then hits it through its health component. Results are read from the body
 * itself, from the recording link (counters, floating texts, named calls) and from the last kill
 * event the fixture has heard. Order matters: mode, records and player lists are set before the
 * hit they should influence, and a bot outside the battle royale must first outlive its spawn
 * protection.
 */
#include "game/enemies/ZombieHealth.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/MonsterAgent.h"
#include "game/framework/core/EventCenter.h"
#include "tests/game/enemies/AiBodyFixture.h"

#include <gtest/gtest.h>

using game::HealthManager;

namespace enemies_test {
namespace {

// The latest kill announcement, plus how many have arrived, so a test can tell one announcement
// from two or none.
struct KillFeed
{
    std::string killer;
    std::string victim;
    bool head = false;
    bool blue = false;
    int count = 0;
};

class ZombieHealthTest : public AiBodyFixture
{
protected:
    ZombieHealthTest() { game::EventCenter::AddListener(game::EventTypeEnum::AddKillSettlement, Listener()); }
    // The callback holds a pointer to this fixture, so it has to leave the event centre before the
    // fixture is gone; otherwise the next kill would call into a destroyed object.
    ~ZombieHealthTest() override
    {
        game::EventCenter::RemoveListener(game::EventTypeEnum::AddKillSettlement, Listener());
    }

    // Follows the bone path by name without null checks, so the body must have Hips/Spine/Head
    // with a collider on the head.
    engine::Collider* HeadOf(engine::SceneObject* body)
    {
        return body->GetTransform()->Find("Hips/Spine/Head")->GetSceneObject()->GetComponent<engine::Collider>();
    }
    // A set-up bot of the opposing side whose spawn invulnerability is over.
    engine::SceneObject* ReadyBot(int UID, float health = 100.0f)
    {
        // The third argument follows the UID: 1002 passes true and 2001 passes false. The royale
        // record -1000 is also below 2000 and passes true.
        auto* bot = MakeBot(2001, Attack::Pistol, UID < 2000);
        Agent(bot).SetData(0.0f, MakeRecord(UID, health));
        // Just past the three seconds of protection; a hit at 2.9 s would still take nothing.
        RunFor(3.1f);
        return bot;
    }

    void OnFeed(std::string killer, std::string victim, bool head, bool blue)
    {
        // The new value is built before it is assigned, so feed.count still reads the old total:
        // names and flags are replaced while the count goes on.
        feed = {killer, victim, head, blue, feed.count + 1};
    }
    // Builds a new callback on each call, so removal depends on matching the object and method,
    // not on one stored instance.
    game::CallBack<std::string, std::string, bool, bool> Listener() { return {this, &ZombieHealthTest::OnFeed}; }

    KillFeed feed;
};

// The zombie starts at 300. The player's head shot takes 10 × 3 = 30 and leaves 270; the bot's hit
// has no head collider, so it takes the plain 10 and leaves 260. The text count staying at 1 shows
// that the second hit put nothing on screen.
TEST_F(ZombieHealthTest, PlayersHeadShotIsMultipliedAndShownInRedWhileABotsShowsNothing)
{
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    RunFrames(1);
    Health(zombie).TakeDamage(HealthManager::PlayerUID, {}, {0, 0, 1}, 10.0f, HeadOf(zombie), nullptr, 3.0f);
    EXPECT_FLOAT_EQ(Health(zombie).health, 270.0f);
    ASSERT_EQ(link.texts.size(), 1u);
    EXPECT_EQ(link.texts[0], "-30 red");

    Health(zombie).TakeDamage(2003, {}, {0, 0, 1}, 10.0f, nullptr, nullptr, 3.0f);
    EXPECT_FLOAT_EQ(Health(zombie).health, 260.0f);
    EXPECT_EQ(link.texts.size(), 1u);
}

// The long form of TakeDamage gets the collider and sets the head flag; the short form has no
// collider and leaves the flag as it was. Here 20 - 1 × 3 = 17, then the short hit of 50 kills and
// is counted and announced as a head shot.
TEST_F(ZombieHealthTest, ShortHitKeepsTheLastHeadFlagSoItsKillCountsAsAHeadShot)
{
    auto* bot = ReadyBot(2001, 20.0f);
    Health(bot).TakeDamage(HealthManager::PlayerUID, {}, {0, 0, 1}, 1.0f, HeadOf(bot), nullptr, 3.0f);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 50.0f, nullptr);
    EXPECT_TRUE(Health(bot).dead);
    EXPECT_TRUE(feed.head);
    EXPECT_EQ(link.counters.GetHeadShotCount(), 1);
    EXPECT_EQ(link.Count("HeadShot Me Bot2001"), 1);
}

TEST_F(ZombieHealthTest, BotIsInvulnerableForThreeSecondsAfterSpawningExceptInTheBattleRoyale)
{
    auto* bot = MakeBot(2001);
    Agent(bot).SetData(0.0f, MakeRecord(2001));
    RunFor(2.9f);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(Health(bot).health, 100.0f);
    // 2.9 + 0.2 = 3.1 s after spawning, so the same hit that was ignored before now takes its 10.
    RunFor(0.2f);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(Health(bot).health, 90.0f);

    // In mode 7 a single frame is enough: the hit counts at once, with no three seconds to wait.
    SetMode(7);
    auto* royale = MakeBot(2001);
    Agent(royale).SetData(0.0f, MakeRecord(-1000));
    RunFrames(1);
    Health(royale).TakeDamage(HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_FLOAT_EQ(Health(royale).health, 90.0f);
}

// One killer and what its kill should change. The blue flag is the one carried by the announcement
// and is independent of the blue counter: UID 1 is announced as blue but scores for neither side.
struct KillCase
{
    int killerUID;
    std::string killerName;
    bool blue;
    int blueKills;
    int redKills;
    int playerKills;
};

class BotKillTest : public ZombieHealthTest, public testing::WithParamInterface<KillCase>
{};

// The total goes up by one whoever the killer is, while the side counters and the player's own
// counter depend on the UID. The victim is a fresh bot each time, so exactly one announcement is
// expected.
TEST_P(BotKillTest, CountsTheKillForTheKillersSide)
{
    auto* gm = game::GameManager::Instance();
    // Gives the participants 1000, 1003 and 2003 their records before the kill. The killers 0,
    // -1000 and 1 have no record in either list.
    gm->OneSportPlayerList = {MakeRecord(1000), MakeRecord(1003)};
    gm->TwoSportPlayerList = {MakeRecord(2003)};
    auto* bot = ReadyBot(2001);
    Health(bot).TakeDamage(GetParam().killerUID, 500.0f, nullptr);

    EXPECT_EQ(link.counters.GetKillCount(), 1);
    EXPECT_EQ(link.counters.GetBlueKillCount(), GetParam().blueKills);
    EXPECT_EQ(link.counters.GetRedKillCount(), GetParam().redKills);
    EXPECT_EQ(link.counters.GetPlayerKIllCount(), GetParam().playerKills);
    EXPECT_EQ(feed.count, 1);
    EXPECT_EQ(feed.killer, GetParam().killerName);
    EXPECT_EQ(feed.victim, "Bot2001");
    EXPECT_EQ(feed.blue, GetParam().blue);
}

// 1000 scores for blue and for the player, 1003 for blue alone, 2003 for red. UID 0 is announced
// as electricity, and -1000 and 1 with an empty name; these three raise no side's counter.
INSTANTIATE_TEST_SUITE_P(Killers, BotKillTest,
                         testing::Values(KillCase{1000, "Me", true, 1, 0, 1}, KillCase{1003, "P1003", true, 1, 0, 0},
                                         KillCase{2003, "P2003", false, 0, 1, 0},
                                         KillCase{0, "electricity", false, 0, 0, 0},
                                         KillCase{-1000, "", false, 0, 0, 0}, KillCase{1, "", true, 0, 0, 0}));

// The second hit lands on a body that is already dead and must change nothing: score, deaths and
// removal from the lists each stay at one.
TEST_F(ZombieHealthTest, KillRaisesTheKillersScoreAndTheVictimsDeaths)
{
    auto* gm = game::GameManager::Instance();
    auto killer = MakeRecord(2003);
    // The list shares this record with the test, so the raised score can be read through killer.
    gm->TwoSportPlayerList = {killer};
    auto* bot = ReadyBot(1002);
    // Taken before the hit, so the deaths can be read without going back through the dead body's
    // agent.
    const auto victim = Agent(bot).playerInfo;
    Health(bot).TakeDamage(2003, 500.0f, nullptr);
    Health(bot).TakeDamage(2003, 500.0f, nullptr);
    EXPECT_EQ(killer->Score, 1);
    EXPECT_EQ(victim->Died, 1);
    EXPECT_EQ(link.Count("Removed"), 1);
}

// The threshold looks at the health before the hit. 25 - 10 = 15 leaves the switch unused because
// 25 was not below 20; the next hit finds 15, uses the switch and changes trees; the third finds
// 14 with the switch used up and changes back.
TEST_F(ZombieHealthTest, RunawaySwitchIsUsedByTheFirstHitBelowTwentyAndALaterHitCallsItBack)
{
    auto* bot = ReadyBot(2001, 25.0f);
    // The order of the components matters here: the first is the fighting tree, the second the one
    // for running away.
    auto trees = bot->GetComponents<engine::ai::BehaviorTree>();
    Health(bot).TakeDamage(HealthManager::PlayerUID, 10.0f, nullptr);  // 25 → 15: not yet below 20 before it
    EXPECT_TRUE(Health(bot)._isReadyToRunaway);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 1.0f, nullptr);  // below 20: runs away
    EXPECT_FALSE(Health(bot)._isReadyToRunaway);
    EXPECT_EQ(Agent(bot).monsterBT.Get(), trees[1]);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 1.0f, nullptr);  // hit while running: back to fight
    EXPECT_EQ(Agent(bot).monsterBT.Get(), trees[0]);
}

TEST_F(ZombieHealthTest, HitOriginReachesTheTreeButTheCircleNever)
{
    auto* circle = engine::SceneObject::Create("Circle");
    link.circle = circle;
    auto* shooter = engine::SceneObject::Create("Shooter");
    auto* bot = ReadyBot(2001);
    // The reference stays on the tree in use now. Two hits of 1 leave the bot at 98, far above the
    // runaway threshold, so the tree is not swapped between the checks.
    auto& tree = *Agent(bot).monsterBT;
    // The circle goes first, while the variable is still empty, so a null afterwards proves that
    // the circle was not stored. After the shooter's hit the same check would prove less.
    Health(bot).TakeDamage(HealthManager::EnvironmentUID, 1.0f, circle);
    EXPECT_EQ(tree.GetVariable("HitOrigin")->As<engine::Ref<engine::SceneObject>>()->Get(), nullptr);
    Health(bot).TakeDamage(2003, 1.0f, shooter);
    EXPECT_EQ(tree.GetVariable("HitOrigin")->As<engine::Ref<engine::SceneObject>>()->Get(), shooter);
}

// A lethal hit on a zombie just marks it dead; the kill is counted in Death, which the test calls
// in place of the tree. Neither another hit nor a second Death may count it again. Unlike a bot's,
// a zombie's death sends no kill announcement, just the banner.
TEST_F(ZombieHealthTest, ZombieDiesOnlyWhenItsTreeCarriesOutTheDeathAndIsCountedOnce)
{
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    RunFrames(1);
    Health(zombie).TakeDamage(HealthManager::PlayerUID, 1000.0f, nullptr);
    EXPECT_TRUE(Health(zombie).dead);
    EXPECT_EQ(link.counters.GetKillCount(), 0);
    Health(zombie).TakeDamage(HealthManager::PlayerUID, 1000.0f, nullptr);

    Agent(zombie).Death();
    Agent(zombie).Death();
    EXPECT_EQ(link.counters.GetKillCount(), 1);
    EXPECT_EQ(link.Count("NormalShot Me Zombie1"), 1);
    EXPECT_EQ(feed.count, 0);
    // The agent is gone by the next frame, while the body keeps its animator.
    RunFrames(1);
    EXPECT_EQ(zombie->GetComponent<game::MonsterAgent>(), nullptr);
    EXPECT_NE(zombie->GetComponent<engine::Animator>(), nullptr);
}

TEST_F(ZombieHealthTest, SummonedMinionsDeathChangesNoCounter)
{
    auto* spider = MakeZombie(20);
    Agent(spider).SetData(1.0f, 1.0f);
    // The flag alone makes the difference: zombie 1, killed in the same way without it, raises the
    // kill count to one.
    Agent(spider).IsSummer = true;
    RunFrames(1);
    Health(spider).TakeDamage(HealthManager::PlayerUID, 1000.0f, nullptr);
    Agent(spider).Death();
    EXPECT_EQ(link.counters.GetKillCount(), 0);
}

// What the result panel has written is final: a body that dies after the end (a burning zombie, a late bullet)
// changes no counter and no score, and announces nothing.
TEST_F(ZombieHealthTest, KillsAfterTheBattleEndedCountForNothing)
{
    auto killer = MakeRecord(1003);
    game::GameManager::Instance()->OneSportPlayerList = {killer};
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    auto* bot = ReadyBot(2001);
    auto* other = ReadyBot(2002);
    // Set after both ReadyBot calls, so the bodies are prepared in a running battle and just the
    // deaths fall after its end.
    link.finished = true;
    // Head shots by the player are used here because they would otherwise raise the head-shot
    // counter and show a banner.
    Health(zombie).TakeDamage(HealthManager::PlayerUID, {}, {}, 5000.0f, HeadOf(zombie), nullptr, 3.0f);
    Agent(zombie).Death();
    Health(bot).TakeDamage(HealthManager::PlayerUID, {}, {}, 5000.0f, HeadOf(bot), nullptr, 3.0f);
    // A killer with a record, to show that a participant's score stays at 0 too.
    Health(other).TakeDamage(1003, 5000.0f, nullptr);
    for (auto* body : {zombie, bot, other})
        EXPECT_TRUE(Health(body).dead);
    EXPECT_EQ(link.counters.GetKillCount(), 0);
    EXPECT_EQ(link.counters.GetHeadShotCount(), 0);
    EXPECT_EQ(link.counters.GetPlayerKIllCount(), 0);
    EXPECT_EQ(link.counters.GetBlueKillCount(), 0);
    EXPECT_EQ(killer->Score, 0);
    EXPECT_EQ(feed.count, 0);
    EXPECT_EQ(link.Count("HeadShot Me Zombie1") + link.Count("HeadShot Me Bot2001"), 0);
}

struct AfterDeathCase
{
    int mode;
    std::string call;  // what the spawner hears 3 s after the death
};

class AfterDeathTest : public ZombieHealthTest, public testing::WithParamInterface<AfterDeathCase>
{};

// Revive and MatchEnemy arrive between 2.9 and 3.1 s after the death; the mode 7 replacement has
// already been asked for by 2.9 s. The body is still there at 3.1 s and gone at 4.1 s.
TEST_P(AfterDeathTest, ModeDecidesReviveOrReplacementAndTheBodyGoesFourSecondsAfter)
{
    SetMode(GetParam().mode);
    // A high total leaves room for the mode 7 replacement; with a total of 5 and four enemies
    // alive none is requested.
    link.counters.SetTotalCount(99);
    // A Ref turns empty when the body is destroyed, so it can be tested afterwards; a raw pointer
    // would dangle.
    engine::Ref<engine::SceneObject> bot = ReadyBot(1002);
    Health(bot.Get()).TakeDamage(2003, 500.0f, nullptr);
    RunFor(2.9f);
    EXPECT_EQ(link.Count(GetParam().call), GetParam().mode == 7 ? 1 : 0);
    RunFor(0.2f);
    EXPECT_EQ(link.Count(GetParam().call), 1);
    EXPECT_TRUE(bot);
    RunFor(1.0f);
    EXPECT_FALSE(bot);
}

INSTANTIATE_TEST_SUITE_P(Modes, AfterDeathTest,
                         testing::Values(AfterDeathCase{2, "Revive 1002 team"}, AfterDeathCase{4, "Revive 1002 team"},
                                         AfterDeathCase{6, "MatchEnemy"}, AfterDeathCase{7, "Replace 1"}));

TEST_F(ZombieHealthTest, NoReviveOnceTheBattleHasEndedAndNoReplacementWhenTheFieldIsFull)
{
    SetMode(2);
    auto* bot = ReadyBot(1002);
    Health(bot).TakeDamage(2003, 500.0f, nullptr);
    // The battle ends after the death but before the revive is due, so the end has to be checked
    // when the three seconds are up, not just at the moment of death.
    link.finished = true;
    RunFor(3.5f);
    EXPECT_EQ(link.Count("Revive 1002 team"), 0);

    // The second half uses the same link, so the battle has to be running again before the royale
    // bot is killed.
    link.finished = false;
    SetMode(7);
    link.counters.SetTotalCount(5);
    link.liveEnemies = 4;
    auto* royale = ReadyBot(-1000);
    Health(royale).TakeDamage(HealthManager::PlayerUID, 500.0f, nullptr);
    EXPECT_EQ(link.Count("Replace 1"), 0);
}

TEST_F(ZombieHealthTest, BotKilledBeforeItsFirstFrameIsStillCreditedAndRevived)
{
    // A respawn can land in a grenade's blast or fire in the frame it appears, before the body has run once.
    SetMode(2);
    auto* gm = game::GameManager::Instance();
    auto killer = MakeRecord(2003);
    gm->TwoSportPlayerList = {killer};
    auto* bot = MakeBot(2001, Attack::Pistol, true);
    Agent(bot).SetData(0.0f, MakeRecord(1002));
    const auto victim = Agent(bot).playerInfo;
    // No frame has run since SetData, and the hit must still kill: the spawn protection does not
    // cover a body that has not started.
    Health(bot).TakeDamage(2003, 500.0f, nullptr);
    RunFor(3.2f);
    EXPECT_EQ(killer->Score, 1);
    EXPECT_EQ(victim->Died, 1);
    EXPECT_EQ(link.Count("Removed"), 1);
    EXPECT_EQ(link.Count("Revive 1002 team"), 1);
}

TEST_F(ZombieHealthTest, CircleHurtsABodyOutsideItTenEveryFifthOfASecond)
{
    SetMode(7);
    link.outOfCircle = true;
    auto* bot = MakeBot(2001);
    Agent(bot).SetData(0.0f, MakeRecord(-1000, 100.0f));
    // Five ticks at 0.2 to 1.0 s take 5 × 10 from 100. The extra hundredth puts the fifth safely
    // in the past, and the sixth is not due until 1.2 s.
    RunFor(1.01f, 0.01f);
    EXPECT_FLOAT_EQ(Health(bot).health, 50.0f);
}

// 300 - 100 + 30 = 230 is below the cap; adding 500 would give 730 and stops at 300. The tree
// keeps its own Health variable, which must follow the heal.
TEST_F(ZombieHealthTest, HealIsCappedAtFullHealthAndReachesTheTree)
{
    auto* zombie = MakeZombie(1);
    Agent(zombie).SetData(1.0f, 1.0f);
    RunFrames(1);
    Health(zombie).TakeDamage(HealthManager::PlayerUID, 100.0f, nullptr);
    Health(zombie).AddHealth(30.0f);
    EXPECT_FLOAT_EQ(Health(zombie).health, 230.0f);
    Health(zombie).AddHealth(500.0f);
    EXPECT_FLOAT_EQ(Health(zombie).health, 300.0f);
    EXPECT_FLOAT_EQ(*Agent(zombie).monsterBT->GetVariable("Health")->As<float>(), 300.0f);
}

TEST_F(ZombieHealthTest, TutorialBotIsRemovedFromTheTutorialsListInsteadOfTheSpawners)
{
    game::GameManager::Instance()->IsTeachLevel = true;
    auto* bot = MakeBot(2001);
    Agent(bot).SetData(0.0f, MakeRecord(-1000, 50.0f));
    // Well short of three seconds, yet the 60 damage must kill the 50 health, so this bot has to
    // be open to damage earlier than an ordinary one.
    RunFor(1.1f);
    Health(bot).TakeDamage(HealthManager::PlayerUID, 60.0f, nullptr);
    EXPECT_EQ(link.Count("TeachRemoved"), 1);
    EXPECT_EQ(link.Count("Removed"), 0);
    // The flag sits on the shared manager, so it is put back for later tests. The checks above are
    // EXPECTs, so a failing one does not skip this line.
    game::GameManager::Instance()->IsTeachLevel = false;
}

}  // namespace
}  // namespace enemies_test
