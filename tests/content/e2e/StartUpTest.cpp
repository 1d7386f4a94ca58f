/*
 * Boots the game from its first scene and follows it to the menu, then checks what start-up leaves
 * behind: a save file, the lasting managers, the canvas and the analytics events. A second test
 * changes scene again from the menu and expects the detour through the loading scene. Scene
 * changes take a varying number of frames, so both tests poll the active scene's name up to a
 * frame limit.
 */
#include "content/ContentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveFileLoader.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {
// Keeps every event the game sends to the analytics service.
class RecordingAnalytics : public engine::AttributionAnalytics
{
public:
    // Holds a reference because the recorder itself is handed over to the platform services, while
    // the test still has to read the events.
    explicit RecordingAnalytics(std::vector<std::string>& tokens) : tokens(tokens) {}
    // Keeps the order and any repeats, so an event sent twice shows up as an extra entry.
    void TrackEvent(const engine::AnalyticsEvent& event) override { tokens.push_back(event.token); }

private:
    std::vector<std::string>& tokens;
};

class StartUp : public testing_support::EngineFixture
{
protected:
    StartUp()
    {
        content::RegisterContent();
        // Installed before any scene loads, so that events sent during start-up are recorded too.
        engine::PlatformServices::Get().SetAnalytics(std::make_unique<RecordingAnalytics>(tokens));
    }
    ~StartUp() override { engine::SceneRegistry::Clear(); }

    std::string ActiveScene() { return GetEngine().GetSceneManager().GetActiveScene().GetName(); }

    std::vector<std::string> tokens;
};
}  // namespace

TEST_F(StartUp, AFreshDataFolderReachesTheMenuWithTheFirstRunSave)
{
    const std::string saveFile = game::GameDefines::SAVEDATA_FILENAME();
    // The first-run checks mean nothing if a save is already there, so the test stops here in that
    // case.
    ASSERT_FALSE(std::filesystem::exists(saveFile));

    GetEngine().GetSceneManager().LoadScene("Start");
    // A single frame has to be enough to write the save, yet must not leave the first scene.
    RunFrames(1, 0.02f);
    EXPECT_EQ(ActiveScene(), "Start");
    EXPECT_TRUE(std::filesystem::exists(saveFile));  // the default save, written when the first scene woke
    // At most 600 frames of 0.02 s, which is 12 s of game time. The test stops on a timeout, since
    // the checks below need the menu.
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
    RunFrames(2, 0.02f);

    // The first scene's managers came along; its loading screen did not.
    EXPECT_NE(engine::SceneObject::Find("SaveManager"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("MediumManager"), nullptr);
    EXPECT_TRUE(game::MediumManager::Instance()->IsLoadFinished);
    EXPECT_EQ(engine::SceneObject::Find("UICanvas/StackPanel/UILoadingPanel"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("UICanvas/StackPanel"), nullptr);
    EXPECT_NE(engine::SceneObject::Find("UICanvas/EffectPanel"), nullptr);
    EXPECT_NE(game::MediumManager::Instance()->GetUISprite(game::SpriteAtlasEnum::WeaponAtlas, "Rifle1"), nullptr);

    // "open" and the advertising id's "set_player_id" went out once each, under their tokens.
    EXPECT_EQ(tokens, (std::vector<std::string>{"an0001", "an0002"}));

    // The save on disk, once written, carries the starting balance and the first-run defaults.
    ASSERT_TRUE(game::SaveManager::Save());
    // Reads the file into a separate object, so the values below come from disk and not from the
    // live save data.
    const std::unique_ptr<game::SaveData> saved = game::SaveFileLoader::Load(saveFile);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->PlayerData.PlayerMoney, 1000);
    EXPECT_EQ(saved->PlayerData.PlayerGold, 100);
    EXPECT_EQ(saved->PlayerData.MainWeapon, 1);
    EXPECT_EQ(saved->PlayerData.SubWeapon, 2);
    EXPECT_FALSE(saved->PlayerData.PlayerName.empty());
    for (const char* shipped : {"Resources: Prefabs/UI/", "Resources: Prefabs/Sound/", "Resources: Audio/"})
        EXPECT_FALSE(log.HasError(shipped)) << shipped;
}

TEST_F(StartUp, LaterSceneChangesPassThroughTheLoadingScene)
{
    GetEngine().GetSceneManager().LoadScene("Start");
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 600, 0.02f));
    // Start-up may log errors of its own; comparing with this count makes only the errors of the
    // second scene change fail the test.
    const int errorsBefore = int(log.Errors().size());

    // The target is the scene already active, so the wait below would succeed at once if the test
    // did not first see LoadingScene become active.
    game::UIManager::Instance()->LoadScene("界面");
    RunFrames(2, 0.02f);
    EXPECT_EQ(ActiveScene(), "LoadingScene");
    EXPECT_NE(engine::SceneObject::Find("UICanvas/StackPanel"), nullptr);
    ASSERT_TRUE(RunUntil([&] { return ActiveScene() == "界面"; }, 300, 0.02f));
    // Only the first scene registers the atlases; a second registration would fail in the facade.
    EXPECT_EQ(int(log.Errors().size()), errorsBefore);
    // Still the two events of start-up: returning to the menu sends no more.
    EXPECT_EQ(tokens.size(), 2u);
}
