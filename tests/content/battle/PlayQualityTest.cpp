#include "engine/ai/BehaviorTree.h"
#include "engine/core/Find.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/EnemyDemo.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/IAttackAgent.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "tests/content/battle/BattleSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>

// Whole battles of simulated minutes: too slow under the address sanitizer, where the rules they rest on are
// covered by the task tests.
#if defined(__SANITIZE_ADDRESS__)
#define SH_UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SH_UNDER_ASAN 1
#endif
#endif

namespace {

using game::GameEnum;
constexpr float Frame = 1.0f / 30.0f;
constexpr int BattlesPerCase = 20;

// Watches every live body: a body that should be on its way (not firing, not in reach of the player) and has
// neither moved a metre nor come closer to its target within 5 s counts as stuck for that time. A bot never stands
// still for long, firing or not (it strafes, advances or backs off about every second): one that has not left a
// half-metre circle for 10 s counts as stuck too.
class StuckWatch
{
public:
    void Sample(float now)
    {
        for (game::MonsterAgent* body : engine::FindObjectsOfType<game::MonsterAgent>()) {
            game::ZombieHealth* health = body->Mhealth();
            if (!health || health->dead) continue;
            Track& track = tracks[body];
            const engine::Vector3 at = body->GetTransform()->GetPosition();
            const float toTarget = TargetDistance(*body);
            track.life += Step;
            if (track.since < 0.0f || Busy(*body) || engine::Vector3::Distance(at, track.from) > 1.0f ||
                toTarget < track.fromDistance - 1.0f) {
                track.since = now;
                track.from = at;
                track.fromDistance = toTarget;
            } else if (now - track.since >= 5.0f) {
                track.stuck += Step;
                continue;
            }
            if (!body->playerInfo) continue;
            if (track.heldSince < 0.0f || engine::Vector3::Distance(at, track.heldAt) > 0.5f) {
                track.heldSince = now;
                track.heldAt = at;
            } else if (now - track.heldSince >= 10.0f) {
                track.stuck += Step;
            }
        }
    }
    // The largest share of its life any body spent stuck.
    float WorstShare() const
    {
        float worst = 0.0f;
        for (const auto& [body, track] : tracks)
            if (track.life >= 5.0f) worst = std::max(worst, track.stuck / track.life);
        return worst;
    }

    static constexpr float Step = 0.5f;

private:
    struct Track
    {
        engine::Vector3 from;
        float fromDistance = 0.0f;
        float since = -1.0f;
        engine::Vector3 heldAt;
        float heldSince = -1.0f;
        float life = 0.0f;
        float stuck = 0.0f;
    };

    static engine::SceneObject* TargetOf(game::MonsterAgent& body)
    {
        engine::ai::BehaviorTree* tree = body.FirstGroupZeroTree();
        engine::ai::SharedVariable* target =
            tree ? tree->GetVariable(body.playerInfo ? "TargetObj" : "Player") : nullptr;
        const auto* object = target ? target->As<engine::Ref<engine::SceneObject>>() : nullptr;
        return object ? object->Get() : nullptr;
    }
    static float TargetDistance(game::MonsterAgent& body)
    {
        engine::SceneObject* target = TargetOf(body);
        return target ? engine::Vector3::Distance(target->GetTransform()->GetPosition(),
                                                  body.GetTransform()->GetPosition())
                      : 0.0f;
    }
    static bool Busy(game::MonsterAgent& body)
    {
        if (body.playerInfo) {
            engine::ai::BehaviorTree* tree = body.FirstGroupZeroTree();
            engine::ai::SharedVariable* attacking = tree ? tree->GetVariable("IsAttack") : nullptr;
            const bool* value = attacking ? attacking->As<bool>() : nullptr;
            return value && *value;
        }
        return body.AttackAgent() && TargetDistance(body) < body.AttackAgent()->AttackDistance() + 0.5f;
    }

    std::map<game::MonsterAgent*, Track> tracks;
};

class PlayQuality : public battle_test::BattleSceneFixture
{
protected:
    void SetUp() override
    {
#ifdef SH_UNDER_ASAN
        GTEST_SKIP() << "whole simulated battles; too slow under the address sanitizer";
#endif
    }

    // Runs up to `seconds`, sampling the stuck watch, until `done` holds.
    float RunWatched(float seconds, const std::function<bool()>& done)
    {
        float now = 0.0f;
        float nextSample = 0.0f;
        RunUntil(
            [&] {
                now += Frame;
                if (now >= nextSample) {
                    watch.Sample(now);
                    nextSample += StuckWatch::Step;
                }
                return done();
            },
            int(seconds / Frame), Frame);
        return now;
    }

    // The player's rig leaves the field and a bot with the player's record takes its place.
    static void ReplacePlayerByBot()
    {
        game::InitGameManager* battle = game::InitGameManager::Instance();
        engine::SceneObject* rig = battle->FPSController.Get();
        const engine::Vector3 at = rig->GetTransform()->GetPosition();
        rig->SetActive(false);
        auto stand =
            std::make_shared<game::SportPlayerInfo>(*game::GameManager::Instance()->OneSportPlayerList.front());
        stand->IsPlayer = false;
        // The player's own record carries no fighting stats: the stand-in fights like its team-mates.
        const auto& mate = *game::GameManager::Instance()->OneSportPlayerList.back();
        stand->Health = mate.Health;
        stand->Damage = mate.Damage;
        stand->Accurate = mate.Accurate;
        game::EnemyDemo* spawner = game::EnemyDemo::Instance();
        spawner->CreateMultiPlayer(1, stand, true);
        engine::SceneObject* bot = spawner->listTeam.back().Get();
        bot->GetTransform()->SetPosition(at);
        if (auto* agent = bot->GetComponent<engine::NavMeshAgent>()) agent->Warp(at);
    }

    void ExpectCleanTrees()
    {
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "BehaviorTrees/"), 0);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "Exception in"), 0);
    }

    StuckWatch watch;
};

class TeamMatchQuality : public PlayQuality, public testing::WithParamInterface<int>
{};

// Five bots a side (the player's place taken by one) play a team match: it ends by its kill goal or its clock,
// with kills on both sides, and no bot stands stuck.
TEST_P(TeamMatchQuality, ABotsOnlyTeamMatchEndsWithKillsOnBothSides)
{
    engine::Random::InitState(GetParam());
    Enter({GameEnum::MULTIPLAY_MODE, false, 4 + GetParam() % 11, std::nullopt});
    StartFighting();
    RunFor(1.0f, Frame);
    ReplacePlayerByBot();
    game::BattleDataModel& counters = *game::InitGameManager::Instance()->battleData;
    const int goal = game::GameManager::Instance()->MatchKillTotalCount;
    const float clock = float(game::GameManager::Instance()->MatchTimer) * 60.0f;
    const float took =
        RunWatched(clock, [&] { return counters.GetRedKillCount() >= goal || counters.GetBlueKillCount() >= goal; });
    std::cout << "team match seed " << GetParam() << " layout " << 4 + GetParam() % 11 << ": " << took << " s, kills "
              << counters.GetBlueKillCount() << ":" << counters.GetRedKillCount() << " of " << goal
              << ", worst stuck share " << watch.WorstShare() * 100.0f << " %\n";
    EXPECT_GT(counters.GetRedKillCount(), 0);
    EXPECT_GT(counters.GetBlueKillCount(), 0);
    EXPECT_LE(watch.WorstShare(), 0.02f);
    ExpectCleanTrees();
}

INSTANTIATE_TEST_SUITE_P(Seeds, TeamMatchQuality, testing::Range(1, BattlesPerCase + 1));

struct ZombieLayout
{
    GameEnum mode;
    int level;
    std::optional<int> stage;
    int seed;
};

class ZombieQuality : public PlayQuality, public testing::WithParamInterface<ZombieLayout>
{};

// On every zombie layout the first zombie reaches a player who stands still and hurts him within 20 s of its
// spawn, and no zombie stands stuck on the way.
TEST_P(ZombieQuality, TheFirstZombieHurtsAStandingPlayerWithinTwentySeconds)
{
    const ZombieLayout layout = GetParam();
    engine::Random::InitState(layout.seed);
    Enter({layout.mode, false, layout.level, layout.stage});
    StartFighting();
    game::BattleDataModel& counters = *game::InitGameManager::Instance()->battleData;
    const float before = counters.GetPlayerHp();
    // The clock runs from the zombie's spawn; one that is taken off the field on its way hands it to the next.
    engine::Ref<game::MonsterAgent> zombie;
    float since = 0.0f;
    RunWatched(120.0f, [&] {
        if (!zombie) {
            zombie = engine::FindObjectOfType<game::MonsterAgent>();
            since = 0.0f;
        }
        if (zombie) since += Frame;
        return counters.GetPlayerHp() < before || since > 20.0f;
    });
    std::cout << "zombies layout " << layout.level << " seed " << layout.seed << ": first hurt after " << since
              << " s, worst stuck share " << watch.WorstShare() * 100.0f << " %\n";
    EXPECT_LT(counters.GetPlayerHp(), before);
    EXPECT_LE(since, 20.0f);
    EXPECT_LE(watch.WorstShare(), 0.02f);
    ExpectCleanTrees();
}

std::vector<ZombieLayout> ZombieLayouts()
{
    std::vector<ZombieLayout> layouts;
    for (int seed = 1; seed <= BattlesPerCase; ++seed) {
        layouts.push_back({GameEnum::ZOMBIE_MODE, 3, 1 + seed % 10, seed});
        layouts.push_back({GameEnum::ZOMBIE_MODE, 4, 1 + seed % 10, seed});
        layouts.push_back({GameEnum::ZOMBIE_MODE, 5, 1 + seed % 10, seed});
        layouts.push_back({GameEnum::SURVIVAL_MODE, 6, std::nullopt, seed});
        layouts.push_back({GameEnum::SPDEFENCE_MODE, 18, std::nullopt, seed});
    }
    return layouts;
}

INSTANTIATE_TEST_SUITE_P(Layouts, ZombieQuality, testing::ValuesIn(ZombieLayouts()));

}  // namespace
