/*
 * Checks what happens when the SaveKey setting is absent or has the wrong form. A good save and
 * backup are written with the shipped key, the settings are then replaced, and the save manager is
 * started as in a real run. The files must come out unchanged, the game runs on a default save in
 * memory, and StartUpHalt is raised with a reason that names the setting. Settings are shared by
 * the process, so the fixture puts the shipped ones back after each test.
 */
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/File.h"
#include "engine/platform/Settings.h"
#include "game/framework/core/StartUpHalt.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

using game::GameDefines;
using game::SaveData;

struct KeyCase
{
    const char* name;
    // The run's settings, made from the shipped ones (whose key wrote the player's save).
    std::function<engine::Settings(const engine::Settings& shipped)> settings;
};

// Works on a copy, so every other setting stays as shipped and the key alone decides the outcome.
engine::Settings WithKey(const engine::Settings& shipped, std::string key)
{
    engine::Settings settings = shipped;
    settings.Set("SaveKey", std::move(key), true);
    return settings;
}

// Parses the shipped settings file again with an environment that knows just SH_SAVE_KEY. The file
// still holds its good key, so this case shows that the environment value overrides it and is
// checked in the same way.
engine::Settings FromEnvironment(std::string value)
{
    const std::string file = engine::File::ReadText(engine::Resources::GetAssetsRoot() / "settings.json").value();
    return engine::Settings::Parse(file, "settings.json", [value](std::string_view name) -> std::optional<std::string> {
        if (name == "SH_SAVE_KEY") return value;
        return std::nullopt;
    });
}

class SaveKeyTest : public testing_support::EngineFixture, public ::testing::WithParamInterface<KeyCase>
{
protected:
    // The base fixture is constructed first, so Current() here gives the settings it runs with.
    SaveKeyTest() : shipped(engine::Settings::Current()) {}
    ~SaveKeyTest() override { engine::Settings::SetCurrent(shipped); }

    static std::string SaveFile() { return GameDefines::SAVEDATA_FILENAME(); }
    static std::string BackupFile() { return engine::File::BackupPath(SaveFile()).string(); }
    // The marker keeps a missing file distinct from an empty one when texts are compared.
    static std::string Text(const std::string& path) { return engine::File::ReadText(path).value_or("(none)"); }

    const engine::Settings shipped;
};

// Without a usable key the player's good save would look damaged: it and its backup must stay exactly as they are,
// nothing is written all run long, and start-up stops naming the setting.
TEST_P(SaveKeyTest, AMissingOrMalformedKeyTouchesNoSaveAndStopsStartUp)
{
    game::IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    SaveData save;
    save.KillCount = 1;
    ASSERT_TRUE(game::IOHelper::SetData(SaveFile(), save));
    // The second write is needed to have a backup: afterwards the save holds 2 kills and the
    // backup 1.
    save.KillCount = 2;
    ASSERT_TRUE(game::IOHelper::SetData(SaveFile(), save));
    const std::string saveText = Text(SaveFile()), backupText = Text(BackupFile());

    // From here on the key is unusable. The files above had to be written before this line.
    engine::Settings::SetCurrent(GetParam().settings(shipped));
    engine::SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    EXPECT_EQ(SaveData::Instance().KillCount, 0);  // a default save in memory only
    SaveData::Instance().KillCount = 50;
    // A pause and a direct Save are two occasions on which the changed count of 50 might reach the
    // disk; neither may write.
    GetEngine().SendApplicationPause(true);
    EXPECT_FALSE(game::SaveManager::Save());

    EXPECT_EQ(Text(SaveFile()), saveText);
    EXPECT_EQ(Text(BackupFile()), backupText);
    // Exactly the save and its backup: no damaged copy and no temporary file has appeared beside
    // them.
    EXPECT_EQ(engine::File::List(GameDefines::SAVEDATA_DIRECTORY(), "*").size(), 2u);
    ASSERT_TRUE(game::StartUpHalt::IsRaised());
    EXPECT_NE(game::StartUpHalt::Reason()->find("SaveKey"), std::string::npos) << *game::StartUpHalt::Reason();
    EXPECT_TRUE(log.HasError("Start-up stopped"));
    EXPECT_FALSE(log.HasError("moved to"));
    // The real key must not show up in an error line, not even in TooLong, where the rejected
    // value contains it.
    for (const std::string& line : log.Errors())
        EXPECT_EQ(line.find(shipped.GetString("SaveKey")), std::string::npos) << line;

    // With the key back the next start reads the player's save.
    engine::Settings::SetCurrent(shipped);
    EXPECT_EQ(game::IOHelper::GetData<SaveData>(SaveFile()).value->KillCount, 2);
}

// The cases reach an unusable key by different routes: no setting, settings text that is cut off,
// one character too many, a number where text is expected, and a ten-character value from the
// environment.
INSTANTIATE_TEST_SUITE_P(
    SaveKey, SaveKeyTest,
    ::testing::Values(KeyCase{"Missing",
                              [](const engine::Settings&) {
                                  return engine::Settings::Parse("{}", "test", engine::Settings::NoEnvironment());
                              }},
                      KeyCase{"SettingsDoNotParse",
                              [](const engine::Settings&) {
                                  return engine::Settings::Parse("{\"SaveKey\": ", "test",
                                                                 engine::Settings::NoEnvironment());
                              }},
                      KeyCase{"TooShort", [](const engine::Settings& shipped) { return WithKey(shipped, "short"); }},
                      KeyCase{"TooLong",
                              [](const engine::Settings& shipped) {
                                  return WithKey(shipped, shipped.GetString("SaveKey") + "x");
                              }},
                      KeyCase{"NotText",
                              [](const engine::Settings& shipped) {
                                  engine::Settings settings = shipped;
                                  settings.Set("SaveKey", 42LL, true);
                                  return settings;
                              }},
                      KeyCase{"WrongLengthFromTheEnvironment",
                              [](const engine::Settings&) { return FromEnvironment("0123456789"); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but runs once without a parameter, so GetParam cannot be used here.
TEST_F(SaveKeyTest, AFirstStartWithoutAKeyWritesNoDefaultSave)
{
    engine::Settings::SetCurrent(engine::Settings::Parse("{}", "test", engine::Settings::NoEnvironment()));
    engine::SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>();
    // With no file on disk a default save would normally be written at once; without a key even
    // that is held back.
    EXPECT_FALSE(engine::File::Exists(SaveFile()));
    EXPECT_TRUE(game::StartUpHalt::IsRaised());
}

}  // namespace
