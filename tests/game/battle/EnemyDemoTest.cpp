/*
 * Exercises the battle spawner inside a built scene: where team mates and opponents are placed,
 * which bot carries the MVP marker, and how the spawner answers taunts, events and lookups by uid.
 * Build has to run before spawner or controller is touched. Records then go in through
 * CreateMultiPlayer or GameManager's lists, and results are read back from recording components on
 * the bodies and bars.
 */
#include "engine/core/Find.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Shader.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/framework/core/EventCenter.h"
#include "tests/game/battle/BattleControllerFixture.h"

#include <gtest/gtest.h>

using battle_test::RecordingBar;
using battle_test::RecordingBody;
using game::GameEnum;
using game::GameManager;
using game::SportPlayerInfo;

namespace {

class Spawner : public battle_test::BattleControllerFixture
{
protected:
    static std::shared_ptr<SportPlayerInfo> Record(int uid, int score)
    {
        auto info = std::make_shared<SportPlayerInfo>();
        info->UID = uid;
        info->Score = score;
        info->Name = "Bot" + std::to_string(uid);
        return info;
    }
    // Reads the marker from the scene, so expected positions follow the level. The side must exist
    // and have a child at that index, as neither lookup is checked here.
    engine::Vector3 Point(const char* side, int index) const
    {
        return spawner->GetTransform()->Find(side)->GetChild(index)->GetPosition();
    }
    // Below 0.5 the player's team starts at the Team group, otherwise at the Enemy group. Asking
    // the spawner keeps the tests valid for either value.
    const char* OwnSide() const { return spawner->InitPosRange() < 0.5f ? "MultiMode/Team" : "MultiMode/Enemy"; }
    const char* OtherSide() const { return spawner->InitPosRange() < 0.5f ? "MultiMode/Enemy" : "MultiMode/Team"; }
    RecordingBar* Bar(int uid)
    {
        RecordingBar* bar = engine::SceneObject::Create("Bar")->AddComponent<RecordingBar>();
        spawner->SetAIHealthMng(uid, bar);
        return bar;
    }
};

}  // namespace

TEST_F(Spawner, TeamMatesTakeThePointsThePlayerLeavesAndOpponentsTheirOwnIndex)
{
    Build(GameEnum::DEATH_MODE);
    const int player = spawner->PlayerPosIndex();
    for (int i = 1; i <= 4; ++i) {
        spawner->CreateMultiPlayer(i, Record(1000 + i, 0), true);
        // The player's own point is left out: if the player stands at index 2, mates 1 to 4 take
        // points 0, 1, 3 and 4.
        const int j = i - 1 < player ? i - 1 : i;
        EXPECT_EQ(spawner->listTeam.back()->GetTransform()->GetPosition(), Point(OwnSide(), j)) << i;
        EXPECT_TRUE(spawner->listTeam.back()->GetComponent<RecordingBody>()->teammate);
    }
    for (int i = 0; i < 5; ++i) {
        spawner->CreateMultiPlayer(i, Record(2000 + i, 0), false);
        EXPECT_EQ(spawner->listEnemy.back()->GetTransform()->GetPosition(), Point(OtherSide(), i)) << i;
        EXPECT_EQ(spawner->listEnemy.back()->GetName(), "Bot" + std::to_string(2000 + i));
    }
    auto player0 = Record(1000, 0);
    player0->IsPlayer = true;
    const std::size_t mates = spawner->listTeam.size();
    spawner->CreateMultiPlayer(0, player0, true);
    EXPECT_EQ(spawner->listTeam.size(), mates);  // the player is never spawned
}

TEST_F(Spawner, ThePlayerFacesTheSameIndexOfTheOtherSide)
{
    Build(GameEnum::SPDEFENCE_MODE);
    // The side is fixed in this mode, which is why the Enemy group can be named directly below
    // instead of through OtherSide.
    EXPECT_EQ(spawner->InitPosRange(), 0.0f);
    const engine::Vector3 facing = spawner->GetPlayerDirect();
    const engine::Vector3 expected = Point("MultiMode/Enemy", spawner->PlayerPosIndex()) - spawner->GetPlayerInitPos();
    // The y part must be zero, so a height difference between the two markers cannot tilt the
    // view. The vector keeps its length and is not normalised.
    EXPECT_EQ(facing, (engine::Vector3{expected.x, 0.0f, expected.z}));
}

TEST_F(Spawner, TheMvpMarkerFollowsTheBestBotUnlessThePlayerLeads)
{
    Build(GameEnum::MULTIPLAY_MODE);
    GameManager* game = GameManager::Instance();
    auto me = Record(1000, 0);
    me->IsPlayer = true;
    game->OneSportPlayerList = {me, Record(1001, 3)};
    game->TwoSportPlayerList = {Record(2000, 5), Record(2001, 5)};
    RecordingBar* mate = Bar(1001);
    RecordingBar* first = Bar(2000);
    RecordingBar* second = Bar(2001);

    controller->battleData->SetPlayerKIllCount(5);
    spawner->FreshAIMvpShow();
    EXPECT_TRUE(first->mvp.empty());  // the player's kills equal the best score

    controller->battleData->SetPlayerKIllCount(4);
    // With 4 kills the player is behind the best score of 5, so a bot may lead. The recorded
    // vectors hold every call since registration: one entry each means that the earlier refresh
    // sent nothing, and that bots without the marker are told false explicitly.
    spawner->FreshAIMvpShow();
    EXPECT_EQ(first->mvp, std::vector<bool>{false});
    EXPECT_EQ(second->mvp, std::vector<bool>{true});  // a tie goes to the later record
    EXPECT_EQ(mate->mvp, std::vector<bool>{false});
}

TEST_F(Spawner, TauntsReachOnlyARegisteredBar)
{
    Build(GameEnum::MULTIPLAY_MODE);
    RecordingBar* bar = Bar(2003);
    spawner->ShowAIEmociton(2003, 4);
    spawner->ShowAIEmociton(2099, 2);
    EXPECT_EQ(bar->emoticons, std::vector<int>{4});
}

TEST_F(Spawner, StopAllFightingStopsBothSidesAndTheKillerIsFoundByUid)
{
    Build(GameEnum::DEATH_MODE);
    spawner->CreateMultiPlayer(1, Record(1001, 0), true);
    spawner->CreateMultiPlayer(2, Record(2002, 0), false);
    game::EventCenter::Broadcast<>(game::EventTypeEnum::StopAllFighting);
    EXPECT_EQ(spawner->listTeam[0]->GetComponent<RecordingBody>()->stops, 1);
    EXPECT_EQ(spawner->listEnemy[0]->GetComponent<RecordingBody>()->stops, 1);

    controller->QPlayerUid = 2002;
    EXPECT_EQ(spawner->GetKillPlayerEnemy(), spawner->listEnemy[0].Get());
    // A uid that no opponent carries gives null, so a caller has to check the result.
    controller->QPlayerUid = 999;
    EXPECT_EQ(spawner->GetKillPlayerEnemy(), nullptr);
}

TEST_F(Spawner, TheXRayViewBeforeAnyOpponentChangesNothing)
{
    Build(GameEnum::ZOMBIE_MODE);
    game::EventCenter::Broadcast<std::shared_ptr<engine::Shader>>(game::EventTypeEnum::SetEnemyNightVision,
                                                                  engine::Shader::Find("Custom/XRay"));
    EXPECT_FALSE(spawner->IsNightVision());
}

TEST_F(Spawner, AFarWayPointDrawGivesUpAfterItsBoundAndTakesTheFarthest)
{
    for (const char* name : {"Walker", "Crawler"})
        engine::TemplateRegistry::Register(std::string("Prefabs/Zombie/") + name,
                                           [](engine::SceneObject& root) { root.AddComponent<RecordingBody>(); });
    // Both way points are nearer than 20 m. Seen from the origin they lie 5 and 3 away, so every
    // draw fails and the fallback has to choose (0, 0, 5).
    const std::string cramped = R"({"markers": {"Player": [[0, 0, 0]],
        "MultiMode/Team": [[0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0], [0, 0, 0]],
        "MultiMode/Enemy": [[0, 0, 9], [0, 0, 9], [0, 0, 9], [0, 0, 9], [0, 0, 9]],
        "WayPoint": [[0, 0, 5], [3, 0, 0]]}})";
    Build(GameEnum::SURVIVAL_MODE, cramped);
    GameManager::Instance()->IsStart = true;
    RunFrames(2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no way point farther than 20 m from the player after 64 draws"), 1);
    std::vector<engine::SceneObject*> zombies;
    for (RecordingBody* body : engine::FindObjectsOfType<RecordingBody>())
        zombies.push_back(body->GetSceneObject());
    // Giving up on the distance still yields one zombie, and the fatal assert guards the indexing
    // below.
    ASSERT_EQ(zombies.size(), 1u);
    EXPECT_EQ(zombies[0]->GetTransform()->GetPosition(), (engine::Vector3{0.0f, 0.0f, 5.0f}));
    EXPECT_EQ(zombies[0]->GetComponent<RecordingBody>()->first, 1.0f);  // the first level's health ratio
}
