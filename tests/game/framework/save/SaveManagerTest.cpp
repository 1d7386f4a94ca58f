/*
 * Runs the save manager inside the engine fixture and checks what reaches the disk and the shared
 * SaveData instance. A test starts the manager with StartFirstScene, changes the instance or sends
 * a pause or shutdown, then reads the save file back. Decryption goes through the OpenSSL helper
 * instead of IOHelper, so the stored format is checked against a separate implementation. A save
 * that the manager should find has to be on disk before StartFirstScene, because it is loaded or
 * created there.
 */
#include "game/framework/save/SaveManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/File.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/framework/save/OpensslCli.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>

namespace {

using game::GameDefines;
using game::SaveData;
using Json = nlohmann::ordered_json;

class SaveManagerTest : public testing_support::EngineFixture
{
protected:
    static std::string SaveFile() { return GameDefines::SAVEDATA_FILENAME(); }
    // A file that cannot be read gives an empty string, so callers compare plain strings and need
    // not unwrap an optional.
    static std::string FileText() { return engine::File::ReadText(SaveFile()).value_or(""); }
    static void StartFirstScene() { engine::SceneObject::Create("SaveManager")->AddComponent<game::SaveManager>(); }
    static Json DecryptedSave()
    {
        // EXPECT is used because ASSERT needs a void function; the test goes on and gets a null
        // Json when decryption fails.
        const auto plain = save_test::DecryptWithOpenssl(SaveFile());
        EXPECT_TRUE(plain.has_value()) << "openssl could not decrypt " << SaveFile();
        // The last argument turns off parse exceptions. Text that is not json gives a discarded
        // value, which is_object() rejects in the same way as the null Json.
        return plain ? Json::parse(*plain, nullptr, false) : Json();
    }
};

TEST_F(SaveManagerTest, FirstStartWritesTheDefaultSaveWithNullLists)
{
    StartFirstScene();
    ASSERT_TRUE(game::IOHelper::IsDirectoryExists(GameDefines::SAVEDATA_DIRECTORY()));
    const Json json = DecryptedSave();
    ASSERT_TRUE(json.is_object());
    // Members with a null value count too, so a saved field that adds or drops a top-level key
    // changes this number.
    EXPECT_EQ(json.size(), 66u);
    EXPECT_EQ(json.at("PlayerData").at("PlayerMoney"), 1000);
    // A collection that was never set is written as null, not as an empty one; in memory it is an
    // optional without a value, as BadGuysList shows below.
    EXPECT_TRUE(json.at("SaveGunDataDic").is_null());

    const SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.PlayerData.PlayerGold, 100);
    EXPECT_EQ(save.BadGuysList, std::nullopt);
    EXPECT_FALSE(log.HasError("save"));
}

TEST_F(SaveManagerTest, AnExistingSaveIsLeftAsItIs)
{
    // This is a local object, not the shared instance, so the 77 can reach SaveData::Instance()
    // only by being read from the file.
    SaveData save;
    save.KillCount = 77;
    // The manager has not run yet to create the directory, so the test makes it before writing.
    game::IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(game::IOHelper::SetData(SaveFile(), save));
    const std::string before = FileText();
    StartFirstScene();
    EXPECT_EQ(FileText(), before);
    EXPECT_EQ(SaveData::Instance().KillCount, 77);
}

TEST_F(SaveManagerTest, PausingAndResumingEachWriteTheWholeSave)
{
    StartFirstScene();
    SaveData::Instance().KillCount = 9;
    GetEngine().SendApplicationPause(true);
    const std::string paused = FileText();
    EXPECT_EQ(DecryptedSave().at("KillCount"), 9);

    // With the file gone, the text read after the resume has to come from a new write. Its
    // equality with the first one also shows that an unchanged save encrypts to the same bytes.
    std::filesystem::remove(SaveFile());
    GetEngine().SendApplicationPause(false);
    EXPECT_EQ(FileText(), paused);
}

TEST_F(SaveManagerTest, QuitWritesTheChangesOfTheRun)
{
    StartFirstScene();
    RunFrames(3);
    // The Cyrillic name checks that text outside ASCII survives the json and the encryption. No
    // pause follows these changes, so the shutdown is what has to write them.
    SaveData::Instance().PlayerData.PlayerName = "Игрок";
    SaveData::Instance().GamePlayTotal = 4;
    GetEngine().Shutdown();
    const Json json = DecryptedSave();
    EXPECT_EQ(json.at("PlayerData").at("PlayerName"), "Игрок");
    EXPECT_EQ(json.at("GamePlayTotal"), 4);
}

// A save made by hand outside the game, with keys the game does not know and without some it does.
TEST_F(SaveManagerTest, HandMadeSaveIsReadAndWrittenBackWithItsKnownValues)
{
    // The unknown keys sit at three depths: SomethingNew and Version at the top, FavouriteColour
    // inside PlayerData and Sheen inside a gun entry. Known values differ from the defaults where
    // those are tested, such as 123456 against 1000 for PlayerMoney, so a value that was not read
    // is noticed.
    const Json handMade = Json::parse(R"({
        "KillCount": 41, "RankLevel": 12, "GameEnum": 2, "nowCountry": "BR",
        "SignDate": "2023-11-20T08:15:00", "BadGuysList": ["Ghost", "Blade"], "BadGuysAvater": [3, 17],
        "SaveTattoDataList": [1, 4], "FightEnemyAccurate": 0.75, "IsGetFreeReward": [true, false, true],
        "MissionReceivedCountList": [[true, true, false]],
        "SaveGunDataDic": {"1": {"GunLevel": 6, "GunHave": 1, "Tatto": "Skull", "TattoID": 4, "XValue": 0.5,
                                 "YValue": -0.25, "GunCardNum": 12, "Wastage": 11, "Time": "2024-01-02T03:04:05",
                                 "Sheen": 3}},
        "PlayerData": {"PlayerName": "Hand", "PlayerMoney": 123456, "PlayerSelectSkill": [1, 2, 5],
                       "PlayerEquipEquipDic": {"Helmet": {"ID": 3, "Name": "Helmet3", "Defence": 18.2,
                                                          "EquipEnum": 0, "Star": 3, "RadioValue": 25.0}},
                       "FavouriteColour": "red"},
        "SystemData": {"MuteBgm": true, "Language": 30},
        "SomethingNew": {"nested": [1, 2, 3]}, "Version": 7
    })");
    game::IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    ASSERT_TRUE(save_test::EncryptWithOpenssl(handMade.dump(), SaveFile()));

    StartFirstScene();
    RunFrames(5);
    const SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.KillCount, 41);
    EXPECT_EQ(save.PlayerData.PlayerMoney, 123456);
    EXPECT_EQ(save.PlayerData.PlayerFlag, 1);  // missing: as the record's constructor sets it
    EXPECT_EQ(save.StreakCount, 0);            // missing: SaveData's constructor sets nothing
    // The json gives gun 1 no WeaponEquipEquipDic, so these four entries were filled in by the
    // game and not read from the file.
    EXPECT_EQ(save.SaveGunDataDic->at(1)->WeaponEquipEquipDic->size(), 4u);
    EXPECT_FLOAT_EQ(save.SystemData.BgmVolume, 1.0f);
    GetEngine().Shutdown();

    const Json written = DecryptedSave();
    ASSERT_TRUE(written.is_object());
    // Known objects are passed over here because the written ones also hold the keys that the
    // hand-made text left out, so comparing them whole would fail. They are checked key by key
    // below.
    for (const auto& [key, value] : handMade.items()) {
        if (key == "SomethingNew" || key == "Version") {
            EXPECT_FALSE(written.contains(key)) << key;
        } else if (!value.is_object()) {
            EXPECT_EQ(written.at(key), value) << key;
        }
    }
    // Works on a copy of the gun entry without its unknown key. Each key left must come back
    // unchanged, while keys added by the game are not looked at.
    Json gun = handMade.at("SaveGunDataDic").at("1");
    gun.erase("Sheen");
    for (const auto& [key, value] : gun.items())
        EXPECT_EQ(written.at("SaveGunDataDic").at("1").at(key), value) << key;
    const Json& player = written.at("PlayerData");
    EXPECT_EQ(player.at("PlayerName"), "Hand");
    EXPECT_EQ(player.at("PlayerSelectSkill"), Json::parse("[1,2,5]"));
    EXPECT_EQ(player.at("PlayerEquipEquipDic").at("Helmet").at("Defence"), 18.2);
    EXPECT_FALSE(player.contains("FavouriteColour"));
    EXPECT_EQ(written.at("SystemData").at("Language"), 30);
    EXPECT_TRUE(written.at("SystemData").at("MuteBgm"));
    EXPECT_TRUE(written.at("CollectEquipList").is_null());
}

// Adds a string parameter that names the kind of damage to the helpers of SaveManagerTest.
class DamagedSaveTest : public SaveManagerTest, public ::testing::WithParamInterface<const char*>
{};

// A damaged save does not stop the game: it is kept aside and the run goes on from the default save.
TEST_P(DamagedSaveTest, TheGameStartsAndQuitsWithAGoodSave)
{
    game::SaveData save;
    save.KillCount = 5;
    game::IOHelper::CreateDirectory(GameDefines::SAVEDATA_DIRECTORY());
    // A valid save is written first so that the truncated case cuts real encrypted data.
    ASSERT_TRUE(game::IOHelper::SetData(SaveFile(), save));
    const std::string good = FileText();
    // A file of 300 bytes would be cut to its first 100. The length of 10 for the other text takes
    // in its nine characters and the literal's closing zero byte.
    const std::string damaged =
        std::string(GetParam()) == "truncated" ? good.substr(0, good.size() / 3) : std::string("\x01garbage\xff", 10);
    // Binary mode keeps the bytes as they are. The temporary stream closes at the end of the
    // statement, so the data is on disk before the manager starts.
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << damaged;

    StartFirstScene();
    RunFrames(5);
    EXPECT_EQ(SaveData::Instance().PlayerData.PlayerMoney, 1000);
    // Differs from the 5 of the damaged save, so the value read after shutdown can only belong to
    // this run.
    SaveData::Instance().KillCount = 3;
    GetEngine().Shutdown();

    EXPECT_EQ(DecryptedSave().at("KillCount"), 3);
    const auto aside = engine::File::List(GameDefines::SAVEDATA_DIRECTORY(), "Save.damaged-*");
    ASSERT_EQ(aside.size(), 1u);
    // The kept copy must match byte for byte; a failed read gives an empty optional, which never
    // equals the string.
    EXPECT_EQ(engine::File::ReadText(aside.front()), damaged);
}

INSTANTIATE_TEST_SUITE_P(SaveManager, DamagedSaveTest, ::testing::Values("truncated", "garbage"));

}  // namespace
