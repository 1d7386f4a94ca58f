/*
 * Opens the developers' test scenes and sample levels in the running engine and checks what they
 * leave behind: log lines, spawned bots, the player's health and floating numbers. Each test
 * passes through Start to the menu with ReachMenu, then enters its scene with Open and works it
 * through input fields or scripted key taps. The log keeps growing during a test, so its size is
 * noted first and just the later lines are judged. Saved data and preferences are kept apart from
 * other tests by the fixture's own data directory.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/platform/DataPaths.h"
#include "engine/ui/InputField.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/devtools/tests/DebugManager.h"
#include "game/battle/BattleDataModel.h"
#include "game/battle/GameManager.h"
#include "game/battle/InitGameManager.h"
#include "game/devtools/tests/testloadscene.h"
#include "game/devtools/tests/RigBoneTest.h"
#include "game/devtools/tests/TestShootTextPro.h"
#include "game/hud/damagetext/ShootTextComponent.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/buffs/CustomEntityLogic.h"
#include "game/enemies/stategraph/StateController.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DevScenes : public testing_support::EngineFixture
{
protected:
    // The data path is switched before the preferences are reset, so what they load afterwards
    // comes from this test's directory. The destructor gives the path back last, after the scenes
    // and preferences that used it are gone.
    DevScenes()
    {
        engine::DataPaths::SetPersistentDataPath(DataDir());
        engine::PlayerPrefs::ResetCurrent();
        content::RegisterContent();
    }
    ~DevScenes() override
    {
        engine::SceneRegistry::Clear();
        engine::PlayerPrefs::ResetCurrent();
        engine::DataPaths::Reset();
    }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }

    void ReachMenu()
    {
        GetEngine().GetSceneManager().LoadScene("Start");
        ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 900, 0.02f));
    }
    // Loads through the SceneManager, where the scene is expected to be active one frame later,
    // unlike UIManager's LoadScene, which passes through LoadingScene.
    void Open(const char* scene)
    {
        GetEngine().GetSceneManager().LoadScene(scene);
        RunFrames(1, 0.02f);
        ASSERT_EQ(ActiveScene(), scene);
    }
};

TEST_F(DevScenes, EveryTestSceneAndSampleLevelRunsWithoutAnErrorLine)
{
    ReachMenu();
    for (const char* scene : {"SceneLauncher", "AnimationTest", "SampleShootingRange", "SampleTimeTrial"}) {
        SCOPED_TRACE(scene);
        Open(scene);
        // Taken anew for each scene, after it has opened, so an error is charged to the scene
        // whose 600 frames (12 s) logged it.
        const std::size_t errorsBefore = log.Errors().size();
        RunFrames(600, 0.02f);
        EXPECT_EQ(log.Errors().size(), errorsBefore);
        // Puts the text of each new error into the test's output, as the count alone would not
        // tell what went wrong.
        for (std::size_t i = errorsBefore; i < log.Errors().size(); ++i)
            ADD_FAILURE() << log.Errors()[i];
    }
}

TEST_F(DevScenes, TheZombieTestSceneSpawnsTheTypedZombieAndCopiesTheSampleBot)
{
    ReachMenu();
    Open("ZombieDebug");
    // The loading runs over several frames; 4 s are given for it to finish before _loadedCount is
    // read.
    RunFor(4.0f, 0.02f);
    auto* debug = engine::FindObjectOfType<game::devtools::DebugManager>();
    ASSERT_NE(debug, nullptr);
    EXPECT_EQ(debug->_loadedCount, 10);
    EXPECT_TRUE(debug->Controller->IsActiveSelf());

    EXPECT_NE(debug->Init(), nullptr);  // "1", the first zombie row
    debug->ZombieID->SetText("2001");
    game::MonsterAgent* bot = debug->Init();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->GetSceneObject()->IsActiveInHierarchy());
    // An ID that matches no row must give null instead of a bot. The 60 frames afterwards let the
    // bots made above run for a while.
    debug->ZombieID->SetText("77");
    EXPECT_EQ(debug->Init(), nullptr);
    RunFrames(60, 0.02f);
}

TEST_F(DevScenes, TheLaunchersSceneTwentyPutsThreeSoldiersOnThePlayerWhoFightFromCover)
{
    ReachMenu();
    Open("SceneLauncher");
    auto* launcher = engine::FindObjectOfType<game::devtools::testloadscene>();
    ASSERT_NE(launcher, nullptr);
    // loadScene reads the number from this field, so the text has to be set before the call; 20
    // leads to SoldierGround.
    launcher->inputField->SetText("20");
    launcher->loadScene();
    RunFrames(2, 0.02f);
    ASSERT_EQ(ActiveScene(), "SoldierGround");
    ASSERT_TRUE(RunUntil([] { return game::GameManager::Instance()->IsStart; }, 300, 0.02f));
    const auto soldiers = engine::FindObjectsOfType<game::stategraph::StateController>();
    ASSERT_EQ(soldiers.size(), 3u);
    const game::InitGameManager* battle = game::InitGameManager::Instance();
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(battle->battleData->GetTotalCount(), 3) << "the soldiers are the enemies left";
    // Read before both waits, so a shot that lands while the test is still waiting for a soldier
    // in Cover counts for the health check too.
    const float fullHealth = battle->battleData->GetPlayerHp();
    // Held as Refs, which anyIn tests before each use, because a soldier may be gone by the time a
    // later frame looks at it.
    std::vector<engine::Ref<game::stategraph::StateController>> watched(soldiers.begin(), soldiers.end());
    const auto anyIn = [&](const char* state) {
        for (const auto& soldier : watched)
            if (soldier && soldier->GetCurrentState() && soldier->GetCurrentState()->GetName() == state) return true;
        return false;
    };
    EXPECT_TRUE(RunUntil([&] { return anyIn("Cover"); }, 600, 0.02f));
    EXPECT_TRUE(RunUntil([&] { return battle->battleData->GetPlayerHp() < fullHealth; }, 900, 0.02f))
        << "their shots reach the player";
}

TEST_F(DevScenes, TheAnimationRoomsRigListsItsBonesOnSpace)
{
    ReachMenu();
    Open("AnimationTest");
    RunFrames(2, 0.02f);
    auto* rig = engine::FindObjectOfType<game::devtools::RigBoneTest>();
    ASSERT_NE(rig, nullptr);
    EXPECT_TRUE(rig->_logic) << "the buff host of its object";
    // The search starts here, so a "5" logged earlier cannot be taken for the number of bones.
    const std::size_t before = log.Lines().size();
    engine::InputSystem::Get().GetScripted().TapKey(engine::KeyCode::Space);
    RunFrames(2, 0.02f);
    std::vector<std::string> lines;
    for (std::size_t i = before; i < log.Lines().size(); ++i)
        lines.push_back(log.Lines()[i].text);
    const auto count = std::find(lines.begin(), lines.end(), "5");
    ASSERT_NE(count, lines.end()) << "the number of bones";
    EXPECT_EQ(std::vector<std::string>(count + 1, std::min(count + 6, lines.end())),
              (std::vector<std::string>{"Hips", "Spine", "Head", "LeftArm", "RightArm"}));
}

TEST_F(DevScenes, TheAnimationRoomsPostShowsABurstNumberOnOneAndAPlainOneOnTwo)
{
    ReachMenu();
    Open("AnimationTest");
    RunFrames(2, 0.02f);
    ASSERT_NE(engine::FindObjectOfType<game::devtools::TestShootTextPro>(), nullptr);
    const std::size_t errorsBefore = log.Errors().size();
    struct Case
    {
        engine::KeyCode key;
        const char* content;
        game::TextAnimationType animation;
        // Seconds expected between the key press and the number's delayMoveTime.
        double delay;
    };
    for (const Case& c : {Case{engine::KeyCode::Alpha1, "+12345", game::TextAnimationType::Burst, 0.4},
                          Case{engine::KeyCode::Alpha2, "+678910", game::TextAnimationType::Normal, 0.0}}) {
        SCOPED_TRACE(c.content);
        // Read before the tap, so the difference checked below also holds the frames until the
        // number appears. Pressed at 10.00 and shown at 10.02 with a delay of 0.4, delayMoveTime
        // would be 10.42; the 0.42 lies within the 0.1 allowed.
        const double pressedAt = engine::Time::TimeSinceStart();
        engine::InputSystem::Get().GetScripted().TapKey(c.key);
        game::ShootTextComponent* shown = nullptr;
        ASSERT_TRUE(RunUntil(
            [&] {
                // Picks the number by its content, since the one from the first key may still be
                // on screen when the second is pressed.
                for (auto* text : engine::FindObjectsOfType<game::ShootTextComponent>())
                    if (text->content == c.content) shown = text;
                return shown != nullptr;
            },
            30, 0.02f));
        EXPECT_EQ(shown->animationType, c.animation);
        EXPECT_EQ(shown->color, engine::Color::Red());
        EXPECT_NEAR(shown->delayMoveTime - pressedAt, c.delay, 0.1);
    }
    EXPECT_EQ(log.Errors().size(), errorsBefore) << "no error line from the numbers";
}

}  // namespace
