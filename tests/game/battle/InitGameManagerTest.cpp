/*
 * Tests the battle controller from scene setup to the end of a match: the rig and skill buttons,
 * defeat and victory, the clock, hiding the controls, and the warning, goal and kill volumes.
 * Build creates the scene for a mode, then the tests call the controller directly or place
 * kinematic bodies in volumes and let time run. Outcomes are read from the recording rig and touch
 * components, the panel stack, the log and a counter fed by the StopAllFighting event.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/combat/HealthManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/ui/UIManager.h"
#include "tests/game/battle/BattleControllerFixture.h"

#include <gtest/gtest.h>

using game::GameEnum;
using game::GameManager;

namespace {

class BattleController : public battle_test::BattleControllerFixture
{
protected:
    int fightingStops = 0;
    void OnStopAllFighting() { ++fightingStops; }
    void ListenToStops()
    {
        game::EventCenter::AddListener(game::EventTypeEnum::StopAllFighting,
                                       game::CallBack<>(this, &BattleController::OnStopAllFighting));
    }
    // Runs after every test, including those that never called ListenToStops, so RemoveListener
    // has to accept a callback that was not added. The callback points at this fixture and must
    // not outlive it.
    ~BattleController() override
    {
        game::EventCenter::RemoveListener(game::EventTypeEnum::StopAllFighting,
                                          game::CallBack<>(this, &BattleController::OnStopAllFighting));
    }

    // A body that takes hits, put into a volume.
    class Target : public game::HealthManager
    {
    public:
        std::vector<std::pair<int, float>> hits;
        void TakeDamage(int UID, float damage, engine::SceneObject*) override { hits.emplace_back(UID, damage); }
    };
    // The collider and rigidbody let the volumes notice the body. Being kinematic and free of
    // gravity, it stays exactly where a test puts it. The default layer makes it count as the
    // player.
    engine::SceneObject* Walker(const char* name, engine::Vector3 at, int layer = game::BattleLayers::Player)
    {
        engine::SceneObject* body = engine::SceneObject::Create(name);
        body->SetLayer(layer);
        body->GetTransform()->SetPosition(at);
        body->AddComponent<engine::SphereCollider>()->radius = 0.4f;
        auto* rigid = body->AddComponent<engine::Rigidbody>();
        rigid->isKinematic = true;
        rigid->useGravity = false;
        return body;
    }
};

}  // namespace

TEST_F(BattleController, StartsWithTheSelectedSkillsTheAmmoLineAndTheRigAboveItsPoint)
{
    // Id 404 has no row in the skill table. It is logged and skipped, while 3 and 1 keep buttons 0
    // and 1.
    game::SaveData::Instance().PlayerData.PlayerSelectSkill = std::vector<int>{3, 1, 404};
    Build(GameEnum::ZOMBIE_MODE);
    auto* touch = controller->TouchHUD->GetComponent<battle_test::RecordingTouch>();
    EXPECT_EQ(touch->skills, (std::vector<std::pair<int, int>>{{0, 3}, {1, 1}}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no skill row with id 404"), 1);
    EXPECT_EQ(Rig().ammo, touch->BulletText());
    const engine::Vector3 rig = controller->FPSController->GetTransform()->GetPosition();
    const engine::Vector3 point = spawner->GetPlayerInitPos();
    EXPECT_NEAR(rig.y, point.y + 0.1f, 1e-5f);
    EXPECT_NEAR(rig.x, point.x, 1e-5f);
    EXPECT_EQ(controller->FPSController->GetName(), "Rig");
}

TEST_F(BattleController, NoSelectedSkillSetsUpNoButton)
{
    game::SaveData::Instance().PlayerData.PlayerSelectSkill = std::vector<int>{};
    Build(GameEnum::SINGLE_MODE);
    EXPECT_TRUE(controller->TouchHUD->GetComponent<battle_test::RecordingTouch>()->skills.empty());
}

TEST_F(BattleController, ATeamMatchsEndClosesTheScoreboardOnlyOnceAndPlaysNoDeath)
{
    Build(GameEnum::MULTIPLAY_MODE);
    ListenToStops();
    game::UIManager::Instance()->PushPanel(game::UIPanelType::UIMutilInfoPanel);
    const std::size_t depth = game::UIManager::Instance()->StackDepth();
    controller->Defeat();
    // Long enough for a delayed push to show up as an extra stack level, which an immediate check
    // would miss.
    RunFor(1.5f);
    EXPECT_EQ(game::UIManager::Instance()->StackDepth(), depth);  // not pushed over itself
    EXPECT_EQ(fightingStops, 1);
    EXPECT_EQ(Rig().deaths, 0);
    EXPECT_EQ(Rig().stops, std::vector<bool>{true});
    EXPECT_FALSE(controller->FPSController->GetTransform()->Find("Canvas/CrossHair")->GetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(controller->BattleHUD->GetTransform()->Find("BattleHUD")->GetSceneObject()->IsActiveSelf());
}

TEST_F(BattleController, AStageDefeatPlaysTheDeathAndOpensTheResultAtOnce)
{
    Build(GameEnum::SINGLE_MODE);
    controller->Defeat();
    EXPECT_EQ(Rig().deaths, 1);
    EXPECT_TRUE(TopIs(game::UIPanelType::UICompletePanel));
    // The first result is final: a second Defeat and a later Victory add neither a death nor a
    // panel.
    controller->Defeat();
    controller->Victory();
    EXPECT_EQ(Rig().deaths, 1);
    EXPECT_EQ(game::UIManager::Instance()->StackDepth(), 1u);
}

TEST_F(BattleController, TheClockRunsFromTheCountdownAndOnAfterTheEnd)
{
    Build(GameEnum::ZOMBIE_MODE);
    RunFor(1.0f);
    // The clock waits for IsStart, so a second of frames before it leaves the timer at zero.
    EXPECT_EQ(controller->Timer, 0.0f);
    GameManager::Instance()->IsStart = true;
    RunFor(1.0f);
    controller->Victory();
    const float atEnd = controller->Timer;
    RunFor(1.0f);
    EXPECT_NEAR(controller->Timer - atEnd, 1.0f, 0.05f);
}

TEST_F(BattleController, TheConnectionLossFreezesWithoutEnding)
{
    Build(GameEnum::SURVIVAL_MODE);
    ListenToStops();
    // Controls are switched on first, so the hidden touch HUD below is the work of StopPing.
    controller->EnableOperate();
    controller->StopPing();
    EXPECT_EQ(fightingStops, 1);
    EXPECT_EQ(Rig().stops, std::vector<bool>{false});
    EXPECT_FALSE(controller->TouchHUD->IsActiveSelf());
    EXPECT_FALSE(controller->IsGameFinished);
}

TEST_F(BattleController, OperateHidesAndShowsTheControls)
{
    Build(GameEnum::SINGLE_MODE);
    controller->DisableOperate();
    EXPECT_TRUE(controller->disableControl);
    EXPECT_FALSE(controller->TouchHUD->IsActiveSelf());
    controller->EnableOperate();
    EXPECT_FALSE(controller->disableControl);
    EXPECT_TRUE(controller->TouchHUD->IsActiveSelf());
    EXPECT_TRUE(controller->FPSController->GetTransform()->Find("Canvas/CrossHair")->GetSceneObject()->IsActiveSelf());
}

TEST_F(BattleController, AWarningEnteredTwiceStaysThreeSecondsAfterTheSecondEntry)
{
    Build(GameEnum::SINGLE_MODE);
    ASSERT_NE(controller->WarningEffect(), nullptr);
    engine::SceneObject* walker = Walker("Walker", {-30.0f, 1.0f, 0.0f});
    walker->GetTransform()->SetPosition({-20.0f, 1.0f, 0.0f});
    RunFor(0.1f);
    EXPECT_TRUE(controller->WarningEffect()->IsActiveSelf());
    walker->GetTransform()->SetPosition({-30.0f, 1.0f, 0.0f});
    RunFor(1.9f);
    walker->GetTransform()->SetPosition({-20.0f, 1.0f, 0.0f});
    // This is 2.8 s after the second entry but about 4.8 s after the first. A timer still running
    // from the first entry would have hidden the effect at 3 s. The next 0.4 s pass the second
    // entry's limit.
    RunFor(2.8f);
    EXPECT_TRUE(controller->WarningEffect()->IsActiveSelf());
    RunFor(0.4f);
    EXPECT_FALSE(controller->WarningEffect()->IsActiveSelf());
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "触发警告：Walker"), 2);
}

TEST_F(BattleController, TheGoalVolumeWinsOnceAndTheKillVolumeHurtsOnlyWhatTakesDamage)
{
    Build(GameEnum::ZOMBIE_MODE);
    Walker("Bot", {20.0f, 1.0f, 0.0f}, game::BattleLayers::Enemy);
    RunFor(0.1f);
    EXPECT_FALSE(controller->IsGameFinished);  // only the player reaches the goal
    engine::SceneObject* first = Walker("First", {20.0f, 1.0f, 0.0f});
    RunFor(0.1f);
    EXPECT_TRUE(GameManager::Instance()->IsWin);
    // Another player body arrives after the win and must not log a second end.
    Walker("Second", {20.0f, 1.0f, 0.0f});
    RunFor(0.1f);
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "游戏结束："), 1);
    (void)first;

    engine::SceneObject* crate = Walker("Crate", {0.0f, 1.0f, 0.0f});
    engine::SceneObject* body = Walker("Body", {0.0f, 1.0f, 0.0f}, game::BattleLayers::Enemy);
    // Added before any frame runs, so the component is there when the volume first meets the body.
    // The crate has none and must simply be ignored. One hit in the list shows that staying inside
    // does not repeat the damage over these frames.
    auto* target = body->AddComponent<Target>();
    RunFor(0.1f);
    EXPECT_EQ(target->hits, (std::vector<std::pair<int, float>>{{game::HealthManager::TrapUID, 99999.0f}}));
    EXPECT_EQ(crate->GetComponents<game::HealthManager>().size(), 0u);
}

TEST_F(BattleController, TheCircleTestIgnoresHeightAndCountsTheRimAsInside)
{
    std::string level = DefaultLevel;
    // Inserting before the last closing brace makes the circle one more top-level field of the
    // default level.
    level.insert(level.rfind('}'), R"(, "circle": {"center": [10, 0, 0], "radius": 20})");
    Build(GameEnum::CHICKEN_MODE, level);
    EXPECT_FALSE(controller->CheckIsOutOfCircle({0.0f, 0.0f, 0.0f}));  // no circle in the scene: all inside
    controller->ChickenCircle = engine::Ref<engine::SceneObject>(engine::SceneObject::Find("ChickenCircle"));
    // The level's radius of 20 comes back as 400, its square, so the value belongs next to squared
    // distances.
    EXPECT_NEAR(controller->GetCircleRadius(), 400.0f, 1e-2f);
    // Measured on the ground from (10, 0), the three points lie 19.9, 19.99 and 20.1 away. Heights
    // of 500 and -40 must not push the first two outside.
    EXPECT_FALSE(controller->CheckIsOutOfCircle({10.0f, 500.0f, 19.9f}));
    EXPECT_FALSE(controller->CheckIsOutOfCircle({-9.99f, -40.0f, 0.0f}));
    EXPECT_TRUE(controller->CheckIsOutOfCircle({10.0f, 0.0f, 20.1f}));
}
