#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataPaths.h"
#include "engine/ui/InputField.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/devtools/tests/DebugManager.h"
#include "game/enemies/MonsterAgent.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class DevScenes : public testing_support::EngineFixture
{
protected:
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
        const std::size_t errorsBefore = log.Errors().size();
        RunFrames(600, 0.02f);
        EXPECT_EQ(log.Errors().size(), errorsBefore);
        for (std::size_t i = errorsBefore; i < log.Errors().size(); ++i)
            ADD_FAILURE() << log.Errors()[i];
    }
}

TEST_F(DevScenes, TheZombieTestSceneSpawnsTheTypedZombieAndCopiesTheSampleBot)
{
    ReachMenu();
    Open("ZombieDebug");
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
    debug->ZombieID->SetText("77");
    EXPECT_EQ(debug->Init(), nullptr);
    RunFrames(60, 0.02f);
}

}  // namespace
