/*
 * Plays the modes of one table through start, victory, defeat and the player's fall, then checks
 * mode by mode where and when the spawner brings in its bodies. A test enters a mode through the
 * fixture, starts the fighting where its checks need that, steps simulated time and reads the
 * outcome from the controller, the spawner and the game manager. These are shared singletons, so
 * the battle must be entered before the controller or the spawner is read. Victories are called by
 * hand once the counters give them, while a defeat may also come from the player's death.
 */
#include "engine/ai/BehaviorTree.h"
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/BattleOutcome.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/combat/HealthManager.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using game::BattleEntry;
using game::BattleOutcome;
using game::GameEnum;

namespace {

// One row drives one run of each parameterised test; the mode and level go to the fixture's Enter.
struct ModeCase
{
    GameEnum mode;
    int level;
    const char* endPanel;  // after a victory
};

// Eight rows and four TEST_P bodies make 32 tests, so a new row must hold for the start, victory,
// defeat and fallen player checks alike.
constexpr ModeCase Modes[] = {
    {GameEnum::SINGLE_MODE, 3, "UICompletePanel"},     {GameEnum::ZOMBIE_MODE, 4, "UICompletePanel"},
    {GameEnum::MULTIPLAY_MODE, 5, "UIMutilInfoPanel"}, {GameEnum::SURVIVAL_MODE, 6, "UICompletePanel"},
    {GameEnum::DEATH_MODE, 7, "UIMutilInfoPanel"},     {GameEnum::SPDEFENCE_MODE, 18, "UICompletePanel"},
    {GameEnum::MATCH_MODE, 9, "UICompletePanel"},      {GameEnum::CHICKEN_MODE, 15, "UICompletePanel"},
};

// The test framework appends this to the test's name, so it must be unique per row and hold only
// letters, digits and underscores.
std::string ModeName(const testing::TestParamInfo<ModeCase>& info)
{
    return std::string(game::EnumName(info.param.mode));
}

game::InitGameManager& Controller() { return *game::InitGameManager::Instance(); }
game::EnemyDemo& Spawner() { return *game::EnemyDemo::Instance(); }

// Drops the height, so that a body standing a little above or below its marker still counts as
// being on it.
engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0.0f, v.z}; }

// The child points of a marker group of the spawner.
std::vector<engine::Vector3> Points(const char* group)
{
    std::vector<engine::Vector3> points;
    // A missing group leaves the list empty, and NearAny is false for an empty list, so a renamed
    // marker group fails the position checks instead of passing them.
    engine::Transform* side = Spawner().GetTransform()->Find(group);
    for (int i = 0; side && i < side->GetChildCount(); ++i)
        points.push_back(side->GetChild(i)->GetPosition());
    return points;
}

// Both sides follow from the same number with the same threshold: 0.3 puts the player on Team and
// the opponents on Enemy, while 0.5 itself already swaps them. Change the two functions together,
// or both could name one side.
const char* PlayerSide() { return Spawner().InitPosRange() < 0.5f ? "MultiMode/Team" : "MultiMode/Enemy"; }
const char* OpposingSide() { return Spawner().InitPosRange() < 0.5f ? "MultiMode/Enemy" : "MultiMode/Team"; }

// The distance is measured on the ground and the limit itself still counts as near.
bool NearAny(engine::Vector3 at, const std::vector<engine::Vector3>& points, float within = 0.6f)
{
    return std::any_of(points.begin(), points.end(),
                       [&](engine::Vector3 p) { return (Flat(p) - Flat(at)).Magnitude() <= within; });
}

std::vector<engine::Vector3> WayPoints()
{
    std::vector<engine::Vector3> points;
    for (const auto& point : Spawner().ZombieInitPoints())
        points.push_back(point->GetTransform()->GetPosition());
    return points;
}

// A body without an Info() is taken for a zombie. Zombies do not appear in the spawner's
// listEnemy, so the tests have to search the scene for them.
std::vector<game::MonsterAgent*> Zombies()
{
    std::vector<game::MonsterAgent*> zombies;
    for (game::MonsterAgent* body : engine::FindObjectsOfType<game::MonsterAgent>())
        if (!body->Info()) zombies.push_back(body);
    return zombies;
}

class BattleMode : public battle_test::BattleSceneFixture, public testing::WithParamInterface<ModeCase>
{
protected:
    void EnterMode() { Enter({GetParam().mode, false, GetParam().level, 1}); }

    // Sets the counters the way the battle's kills would, until the mode's rule gives `result`.
    void CountTo(BattleOutcome::Result result)
    {
        game::BattleDataModel& data = *Controller().battleData;
        const int goal = game::GameManager::Instance()->MatchKillTotalCount;
        // At least one, so that a spawner without enemies still leaves a total to count up to.
        data.SetTotalCount(std::max(Spawner().EnemyCount, 1));
        // The rule is asked before each step, so the loop stops at the first count that gives the
        // result. The overall count and one side's count rise together, but the side's stops at
        // the goal: with a goal of 10, step 25 sets 25 and 10. The bound of 400 ends the loop when
        // counting alone cannot decide, and leaves room for the 300 enemies the endless mode
        // starts with.
        for (int kills = 0; kills <= 400 && Check() != result; ++kills) {
            data.SetKillCount(kills);
            (result == BattleOutcome::Result::Victory ? data.SetBlueKillCount(std::min(kills, goal))
                                                      : data.SetRedKillCount(std::min(kills, goal)));
        }
        // A death match has a goal of 999, which 400 steps cannot reach, so the check below asks
        // the rule again with the clock run out.
        clockOver = Check() != result;  // the death match is won by its clock alone
        ASSERT_EQ(Check(), result);
    }
    // Asks the mode's rule about the live counters without ending the battle; the tests call
    // Victory or Defeat themselves.
    BattleOutcome::Result Check() const
    {
        return BattleOutcome::Check(GetParam().mode, *Controller().battleData,
                                    game::GameManager::Instance()->MatchKillTotalCount, clockOver);
    }
    void KillThePlayer()
    {
        RunFor(3.2f, 0.02f);  // past the spawn invulnerability
        game::HealthManager* health = game::HealthManager::FindOnRoot(Controller().FPSController.Get());
        ASSERT_NE(health, nullptr);
        health->TakeDamage(game::HealthManager::EnvironmentUID, 99999.0f, nullptr);
    }
    std::optional<std::string> TopPanel() { return game::UIManager::Instance()->GetTopPanel(); }

    // Passed to the rule by Check; it stays false until CountTo finds that the counters do not
    // suffice.
    bool clockOver = false;
};

}  // namespace

// The first checks run before StartFighting, because the scene, the HUD and the player's place
// must already be set up during the countdown.
TEST_P(BattleMode, StartsInOrderAtTheSpawnersPoint)
{
    EnterMode();
    game::InitGameManager& controller = Controller();
    EXPECT_EQ(game::SaveData::Instance().GameEnum, int(GetParam().mode));
    EXPECT_EQ(game::GameManager::Instance()->ThisTimePlayCount, 1);
    EXPECT_FALSE(controller.IsGameFinished);
    EXPECT_NE(engine::SceneObject::Find("Pools/ParticlePools"), nullptr);
    ASSERT_TRUE(controller.BattleHUD && controller.TouchHUD);
    EXPECT_EQ(controller.BattleHUD->GetName(), "BattleHUDObj");
    EXPECT_EQ(controller.TouchHUD->GetName(), "TouchHUDObj");
    EXPECT_FALSE(controller.TouchHUD->IsActiveSelf());  // hidden by the countdown
    ASSERT_TRUE(controller.FPSController);
    // The tolerance is much tighter than NearAny's default, since the player has to stand on the
    // marker itself and not just beside it.
    EXPECT_TRUE(NearAny(controller.FPSController->GetTransform()->GetPosition(), Points(PlayerSide()), 0.05f));
    EXPECT_TRUE(controller.PlayMainCamera);
    // Comparing the two flags checks both directions: the plane must be there in the other modes
    // and must be absent in CHICKEN_MODE.
    const bool plane = engine::SceneObject::Find("Plane(Clone)") != nullptr;
    EXPECT_EQ(plane, GetParam().mode != GameEnum::CHICKEN_MODE);
    // In this mode the side is fixed, so InitPosRange has to stay below 0.5.
    if (GetParam().mode == GameEnum::SPDEFENCE_MODE) {
        EXPECT_EQ(std::string(PlayerSide()), "MultiMode/Team");
    }

    EXPECT_EQ(controller.Timer, 0.0f);  // the clock waits for the countdown
    StartFighting();
    RunFor(0.5f, 0.02f);
    // Slightly less than the half second that was run, so a frame lost at the start does not
    // matter.
    EXPECT_GT(controller.Timer, 0.4f);
}

TEST_P(BattleMode, VictoryComesOnceByTheModesCountersAndOpensItsPanel)
{
    EnterMode();
    StartFighting();
    CountTo(BattleOutcome::Result::Victory);
    // CountTo steps no frames, so the battle gets no update between the last count and this call.
    Controller().Victory();
    EXPECT_TRUE(game::GameManager::Instance()->IsWin);
    EXPECT_TRUE(Controller().IsGameFinished);
    EXPECT_FALSE(game::GameManager::Instance()->IsUnlessZombie);
    Controller().Defeat();  // a late defeat changes nothing
    EXPECT_TRUE(game::GameManager::Instance()->IsWin);
    RunFor(1.2f, 0.02f);
    // With no panel open the optional is empty, and the comparison fails cleanly instead of
    // reading a missing name.
    EXPECT_EQ(TopPanel(), std::optional<std::string>(GetParam().endPanel));
}

TEST_P(BattleMode, DefeatComesByTheModesRule)
{
    EnterMode();
    StartFighting();
    const GameEnum mode = GetParam().mode;
    // These two modes are lost on the opponents' count. In the others the player is killed
    // instead, and nothing here calls Defeat: the death itself has to end the battle within the
    // two frames below.
    if (mode == GameEnum::MULTIPLAY_MODE || mode == GameEnum::MATCH_MODE) {
        CountTo(BattleOutcome::Result::Defeat);
        Controller().Defeat();
    } else {
        KillThePlayer();
    }
    RunFrames(2, 0.02f);
    if (mode == GameEnum::DEATH_MODE) {
        EXPECT_FALSE(Controller().IsGameFinished) << "the death match revives";
        return;
    }
    EXPECT_TRUE(Controller().IsGameFinished);
    EXPECT_FALSE(game::GameManager::Instance()->IsWin);
    Controller().Victory();  // a late victory changes nothing
    EXPECT_FALSE(game::GameManager::Instance()->IsWin);
    // The death match has already returned, which leaves the team match as the one mode with a
    // different panel here.
    EXPECT_EQ(TopPanel(),
              std::optional<std::string>(mode == GameEnum::MULTIPLAY_MODE ? "UIMutilInfoPanel" : "UICompletePanel"));
}

// Once the player has fallen (dead, or waiting for a revive) no body walks to where he fell, aims at him or keeps
// him as its target: each chooses again among those still standing.
TEST_P(BattleMode, NoBodyChasesOrAimsAtTheFallenPlayer)
{
    EnterMode();
    StartFighting();
    // Without a body in the scene the loop below would check nothing and pass, so the test first
    // waits for one.
    ASSERT_TRUE(RunUntil([] { return !engine::FindObjectsOfType<game::MonsterAgent>().empty(); }, 1500, 0.02f));
    KillThePlayer();
    engine::SceneObject* rig = Controller().FPSController.Get();
    // Copied before more frames run, so that the point stays put even if the rig is moved later.
    const engine::Vector3 fellAt = rig->GetTransform()->GetPosition();
    RunFrames(2, 0.02f);
    ASSERT_FALSE(rig->IsActiveInHierarchy());
    // At most twelve rounds of half a second, ending early once the rig is active again, because a
    // revived player may be chased. The first two rounds only pass time, so the first check comes
    // after 1.5 seconds, when waited is 1.0.
    for (float waited = 0.0f; waited < 6.0f && !rig->IsActiveInHierarchy(); waited += 0.5f) {
        RunFor(0.5f, 0.02f);
        if (waited < 1.0f) continue;  // the trees take a tick or two to notice
        if (HasFailure()) return;     // one round of failures tells it all
        for (game::MonsterAgent* body : engine::FindObjectsOfType<game::MonsterAgent>()) {
            if (!body->Mhealth() || body->Mhealth()->dead) continue;
            SCOPED_TRACE(body->GetSceneObject()->GetName() + " after " + std::to_string(waited) + " s");
            EXPECT_NE(body->TargetTransform(), rig->GetTransform());
            // The target is held in two places, the body and its behaviour tree, and both must let
            // go of the player. A body without a tree, or without a TargetObj of this type, is
            // judged by the first alone.
            engine::ai::BehaviorTree* tree = body->FirstGroupZeroTree();
            engine::ai::SharedVariable* target = tree ? tree->GetVariable("TargetObj") : nullptr;
            if (const auto* held = target ? target->As<engine::Ref<engine::SceneObject>>() : nullptr) {
                EXPECT_NE(held->Get(), rig);
            }
            const engine::NavMeshAgent* nav = body->Agent();
            // A disabled agent is not walking, so its last destination says nothing.
            if (nav && nav->IsEnabled()) {
                EXPECT_GT((Flat(nav->GetDestination()) - Flat(fellAt)).Magnitude(), 0.5f);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BattleMode, testing::ValuesIn(Modes), ModeName);

namespace {
// Unlike BattleMode this takes no parameter: each test enters one mode and checks numbers that
// belong to it.
class ModeSpawns : public battle_test::BattleSceneFixture
{};
}  // namespace

// The first bot is there after two frames, 0.04 seconds. There is still one at 2.64 seconds and
// there are two at 2.94, which brackets the span between them.
TEST_F(ModeSpawns, SingleStageBotsComeAtTheStagePointsOneSpanApart)
{
    Enter({GameEnum::SINGLE_MODE, false, 3, 1});
    EXPECT_EQ(Spawner().EnemyCount, 8);  // the stage row's number
    EXPECT_TRUE(Spawner().listEnemy.empty());
    StartFighting();
    RunFrames(2, 0.02f);
    ASSERT_EQ(Spawner().listEnemy.size(), 1u);
    EXPECT_TRUE(NearAny(Spawner().listEnemy[0]->GetTransform()->GetPosition(), Points("ZombieMode")));
    RunFor(2.6f, 0.02f);
    EXPECT_EQ(Spawner().listEnemy.size(), 1u);
    RunFor(0.3f, 0.02f);
    EXPECT_EQ(Spawner().listEnemy.size(), 2u);
}

TEST_F(ModeSpawns, ZombieStageZombiesComeAtFarWayPoints)
{
    Enter({GameEnum::ZOMBIE_MODE, false, 4, 1});
    EXPECT_EQ(Spawner().EnemyCount, 8);
    StartFighting();
    RunFrames(2, 0.02f);
    const std::vector<game::MonsterAgent*> zombies = Zombies();
    ASSERT_EQ(zombies.size(), 1u);
    const engine::Vector3 at = zombies[0]->GetTransform()->GetPosition();
    EXPECT_TRUE(NearAny(at, WayPoints()));
    // The distance is squared, so 400 means more than 20 units from the player.
    EXPECT_GT((Flat(at) - Flat(Controller().FPSController->GetTransform()->GetPosition())).SqrMagnitude(), 400.0f);
    EXPECT_TRUE(Spawner().listEnemy.empty());  // zombies are not listed
}

TEST_F(ModeSpawns, TeamMatchFillsBothSidesAroundThePlayer)
{
    // Must be set before Enter, as the side's size of five is already checked right after it.
    game::SaveData::Instance().MatchPlayerCountIndex = 2;
    Enter({GameEnum::MULTIPLAY_MODE, false, 5, std::nullopt});
    ASSERT_EQ(Spawner().EnemyCount, 5);
    RunFor(1.2f, 0.02f);
    ASSERT_EQ(Spawner().listTeam.size(), 4u);
    ASSERT_EQ(Spawner().listEnemy.size(), 5u);
    const std::vector<engine::Vector3> own = Points(PlayerSide());
    std::vector<engine::Vector3> free = own;
    // The player holds one of his side's points, so his four mates must stand on the others.
    free.erase(free.begin() + Spawner().PlayerPosIndex());
    for (const auto& mate : Spawner().listTeam)
        EXPECT_TRUE(NearAny(mate->GetTransform()->GetPosition(), free));
    // Each opponent is compared with a list of just one point, which checks the order as well:
    // opponent i stands on marker i.
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_TRUE(NearAny(Spawner().listEnemy[i]->GetTransform()->GetPosition(), {Points(OpposingSide())[i]}));
}

TEST_F(ModeSpawns, DeathMatchHasFiveASide)
{
    Enter({GameEnum::DEATH_MODE, false, 7, std::nullopt});
    EXPECT_EQ(Spawner().EnemyCount, 5);
    EXPECT_EQ(game::GameManager::Instance()->MatchKillTotalCount, 999);
    RunFor(1.2f, 0.02f);
    EXPECT_EQ(Spawner().listTeam.size(), 4u);
    EXPECT_EQ(Spawner().listEnemy.size(), 5u);
}

// The goal and clock are first filled with another mode's leftovers, so the test passes only if
// entering this mode rewrites all three.
TEST_F(ModeSpawns, OneOnOneHasOneOpponentOnTheOtherSideAndItsOwnGoalAndClock)
{
    game::GameManager& game = *game::GameManager::Instance();
    game.MatchKillTotalCount = 999;  // as a death match leaves them
    game.MatchTimer = 1;
    game.MatchSeconds = 30;
    Enter({GameEnum::MATCH_MODE, false, 9, std::nullopt});
    EXPECT_EQ(game.MatchKillTotalCount, 10);
    EXPECT_EQ(game.MatchTimer, 10);
    EXPECT_EQ(game.MatchSeconds, 0);
    EXPECT_EQ(Spawner().EnemyCount, 1);
    RunFrames(3, 0.02f);
    ASSERT_EQ(Spawner().listEnemy.size(), 1u);
    EXPECT_TRUE(NearAny(Spawner().listEnemy[0]->GetTransform()->GetPosition(), Points(OpposingSide())));
}

// Each zombie that comes raises EnemyCount by one: 300 at the start, 301 with the first and 302
// with the second. The 5.5 seconds after the victory are longer than the five second interval, so
// a third would show up as 303.
TEST_F(ModeSpawns, EndlessZombiesComeEveryFiveSecondsUntilTheEnd)
{
    Enter({GameEnum::SURVIVAL_MODE, false, 6, std::nullopt});
    EXPECT_EQ(Spawner().EnemyCount, 300);
    StartFighting();
    RunFrames(2, 0.02f);
    EXPECT_EQ(Zombies().size(), 1u);
    EXPECT_EQ(Spawner().EnemyCount, 301);
    RunFor(5.0f, 0.02f);
    EXPECT_EQ(Zombies().size(), 2u);
    EXPECT_EQ(Spawner().zombieUnlessLevel, 3);
    Controller().Victory();
    RunFor(5.5f, 0.02f);
    EXPECT_EQ(Spawner().EnemyCount, 302);  // none after the end
}

TEST_F(ModeSpawns, BattleRoyaleBotsComeAfterOneAndFiveSeconds)
{
    Enter({GameEnum::CHICKEN_MODE, false, 15, std::nullopt});
    RunFor(1.0f, 0.02f);
    ASSERT_EQ(Spawner().listEnemy.size(), 1u);
    EXPECT_TRUE(NearAny(Spawner().listEnemy[0]->GetTransform()->GetPosition(), WayPoints()));
    RunFor(4.0f, 0.02f);
    EXPECT_EQ(Spawner().listEnemy.size(), 2u);
}
