/*
 * Checks how a graph-driven soldier takes damage, dies, is credited to its killer and comes back.
 * The fixture bakes the nav mesh, builds one soldier and runs a frame so that its health is filled
 * in; the tests then hit it directly or first set its health to zero, so that the next hit kills.
 * Effects are read from the health component, the soldier link's counters and calls, and the
 * participants' records. The controller is removed soon after death while the body stays for about
 * four seconds, so what is read through the controller must be read in time.
 */
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/data/GameEnum.h"
#include "tests/game/enemies/stategraph/SoldierFixture.h"

#include <gtest/gtest.h>

namespace enemies_test {
namespace {

using engine::Vector3;
using game::stategraph::EnemyHealth;

// Each test starts with one soldier at 100 health, standing alone on the baked ground.
class EnemyHealthTest : public SoldierFixture
{
protected:
    EnemyHealthTest()
    {
        BakeNavMesh();
        soldier = &MakeSoldier({0.0f, 0.0f, 0.0f}, Vector3::Forward());
        health = &HealthOf(*soldier);
        RunFrames(1);  // its Start takes the template's health
    }

    engine::Collider* HeadCollider() const
    {
        return soldier->GetTransform()->Find("Hips/Spine/Head")->GetSceneObject()->GetComponent<engine::Collider>();
    }

    // Valid until the soldier dies: the controller is gone one frame later.
    game::stategraph::StateController* soldier = nullptr;
    EnemyHealth* health = nullptr;
};

// Death is decided by the health found before the hit. 100 - 100 = 0 leaves the soldier standing;
// the next hit finds 0 and kills without subtracting, so health does not go negative.
TEST_F(EnemyHealthTest, TheHitThatEmptiesTheBarLeavesItStandingAndTheNextKillsIt)
{
    // Fetched now because the controller cannot be asked for its body once it has been removed.
    engine::SceneObject* body = soldier->GetSceneObject();
    health->TakeDamage(game::HealthManager::PlayerUID, 100.0f, nullptr);
    EXPECT_FLOAT_EQ(health->health, 0.0f);
    EXPECT_FALSE(health->dead);

    health->TakeDamage(game::HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_TRUE(health->dead);
    EXPECT_FLOAT_EQ(health->health, 0.0f) << "the killing hit takes nothing off";
    EXPECT_EQ(soldierLink.Count("Removed enemy"), 1);
    const engine::Ref<engine::SceneObject> watched(body);
    RunFrames(1);
    EXPECT_EQ(body->GetComponent<game::stategraph::StateController>(), nullptr) << "its brain is gone";
    // The health component outlives the controller, so a late hit can still reach it and must not
    // count a second kill.
    health->TakeDamage(game::HealthManager::PlayerUID, 10.0f, nullptr);
    EXPECT_EQ(soldierLink.counters.GetKillCount(), 1) << "a dead soldier is counted once";
    // One frame plus 3.9 s is still inside the four seconds the body stays; the further 0.2 s goes
    // past them.
    RunFor(3.9f);
    EXPECT_TRUE(watched);
    RunFor(0.2f);
    EXPECT_FALSE(watched);
}

// The tripling is the soldier's own rule: the last argument here is 5, yet the hit takes 10 × 3 =
// 30 and leaves 70.
TEST_F(EnemyHealthTest, AHeadShotTriplesTheDamage)
{
    health->TakeDamage(game::HealthManager::PlayerUID, {}, Vector3::Forward(), 10.0f, HeadCollider(), nullptr, 5.0f);
    EXPECT_TRUE(health->headshot);
    EXPECT_FLOAT_EQ(health->health, 70.0f);
}

struct KillCase
{
    int UID;
    bool head;
    int playerKills, blueKills, redKills, headShots;
    const char* banner;  // the kill banner the controller shows, if any
};

class EnemyHealthKillTest : public EnemyHealthTest, public ::testing::WithParamInterface<KillCase>
{};

TEST_P(EnemyHealthKillTest, CountsTheKillForItsKiller)
{
    const KillCase& kill = GetParam();
    auto* game = game::GameManager::Instance();
    game->OneSportPlayerList = {MakeRecord(1001)};
    game->TwoSportPlayerList = {MakeRecord(2001)};
    // At zero any hit kills, so the damage and the head factor have no influence on the result.
    health->health = 0.0f;
    health->TakeDamage(kill.UID, {}, Vector3::Forward(), 10.0f, kill.head ? HeadCollider() : nullptr, nullptr, 3.0f);
    const auto& counters = soldierLink.counters;
    EXPECT_EQ(counters.GetKillCount(), 1);
    EXPECT_EQ(counters.GetPlayerKIllCount(), kill.playerKills);
    EXPECT_EQ(counters.GetBlueKillCount(), kill.blueKills);
    EXPECT_EQ(counters.GetRedKillCount(), kill.redKills);
    EXPECT_EQ(counters.GetHeadShotCount(), kill.headShots);
    // Just the record whose UID matches the killer may gain a point; the other one stays at 0.
    EXPECT_EQ(game->OneSportPlayerList[0]->Score, kill.UID == 1001 ? 1 : 0);
    EXPECT_EQ(game->TwoSportPlayerList[0]->Score, kill.UID == 2001 ? 1 : 0);
    EXPECT_EQ(soldierLink.Count(kill.banner), std::string(kill.banner).empty() ? 0 : 1);
}

// The player scores for blue and for itself. 2001 has a head shot counted without being the
// player. UID 0 counts for blue here, whereas a bot killed by UID 0 scores for neither side.
INSTANTIATE_TEST_SUITE_P(Killers, EnemyHealthKillTest,
                         ::testing::Values(KillCase{1000, false, 1, 1, 0, 0, "NormalShot Me Soldier"},
                                           KillCase{1000, true, 1, 1, 0, 1, "HeadShot Me Soldier"},
                                           KillCase{1001, false, 0, 1, 0, 0, ""}, KillCase{2001, true, 0, 0, 1, 1, ""},
                                           KillCase{0, false, 0, 1, 0, 0, ""}));

TEST_F(EnemyHealthTest, InATeamMatchTheSameParticipantComesBackThreeSecondsAfterItsDeath)
{
    SetMode(int(game::GameEnum::MULTIPLAY_MODE));
    // MakeSoldier assigns no record, so the test provides the participant who should be revived.
    soldier->playerInfo = MakeRecord(2002);
    health->health = 0.0f;
    health->TakeDamage(1000, 10.0f, nullptr);
    // Read before another frame runs, while the controller still exists.
    EXPECT_EQ(soldier->playerInfo->Died, 1);
    RunFor(2.9f);
    EXPECT_EQ(soldierLink.Count("Revive 2002 enemy"), 0);
    RunFor(0.2f);
    EXPECT_EQ(soldierLink.Count("Revive 2002 enemy"), 1);
}

}  // namespace
}  // namespace enemies_test
