/*
 * Exercises the save file path in both directions: SetData turns a SaveData into JSON, encrypts it
 * under the SaveKey setting and writes it as Base64, and GetData undoes this or reports an
 * IOReadFailure with a message. One test decrypts the written file with the openssl command line
 * instead, so a mistake shared by the game's own encrypting and decrypting would show. The damage
 * cases start from a good file and replace its text before reading.
 */
#include "game/framework/save/IOHelper.h"
#include "engine/platform/File.h"
#include "engine/platform/Settings.h"
#include "game/framework/save/SaveData.h"
#include "tests/game/framework/save/OpensslCli.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using game::IOHelper;
using game::IOReadFailure;
using game::SaveData;

class IOHelperTest : public testing_support::EngineFixture
{
protected:
    std::string FilePath() const { return (DataDir() / "Save").string(); }
    // Goes round SetData, so the text lands unencrypted and no backup is made. The temporary
    // stream closes at the end of the statement, so the file is complete before the next call
    // reads it.
    void WriteRaw(std::string_view text) const { std::ofstream(FilePath(), std::ios::binary) << text; }
    std::string ReadRaw() const { return engine::File::ReadText(FilePath()).value_or(""); }
};

TEST_F(IOHelperTest, WrittenFileDecryptsWithOpensslToTheJsonByteForByte)
{
    SaveData save = SaveData::GetDefaultSaveData();
    save.PlayerData.PlayerName = "玩家";
    ASSERT_TRUE(IOHelper::SetData(FilePath(), save));
    const std::string json = IOHelper::SerializeObject(save);
    EXPECT_EQ(save_test::DecryptWithOpenssl(FilePath()), json);

    // One line of Base64 over whole blocks: 4 * ceil(16 * (floor(n / 16) + 1) / 3) characters.
    const std::string file = ReadRaw();
    // Padding adds 1 to 16 bytes, so a length that is already a multiple of 16 gains a whole
    // block. For n = 32 that is 3 blocks or 48 bytes, and (48 + 2) / 3 = 16 groups make 64
    // characters.
    const std::size_t blocks = json.size() / 16 + 1;
    EXPECT_EQ(file.size(), 4 * ((16 * blocks + 2) / 3));
    EXPECT_EQ(file.find_first_of("\r\n"), std::string::npos);
}

TEST_F(IOHelperTest, GetDataReadsWhatSetDataWrote)
{
    SaveData save;
    save.KillCount = 31;
    save.BadGuysList = std::vector<std::string>{"Viper"};
    ASSERT_TRUE(IOHelper::SetData(FilePath(), save));
    const auto read = IOHelper::GetData<SaveData>(FilePath());
    ASSERT_NE(read.value, nullptr) << read.message;
    EXPECT_EQ(read.value->KillCount, 31);
    EXPECT_EQ(read.value->BadGuysList, std::vector<std::string>{"Viper"});
}

TEST_F(IOHelperTest, EachWriteKeepsThePreviousFileAsTheBackup)
{
    SaveData save;
    save.KillCount = 1;
    ASSERT_TRUE(IOHelper::SetData(FilePath(), save));
    save.KillCount = 2;
    ASSERT_TRUE(IOHelper::SetData(FilePath(), save));
    const auto backup = IOHelper::GetData<SaveData>(engine::File::BackupPath(FilePath()).string());
    ASSERT_NE(backup.value, nullptr);
    EXPECT_EQ(backup.value->KillCount, 1);
    EXPECT_EQ(IOHelper::GetData<SaveData>(FilePath()).value->KillCount, 2);
}

TEST_F(IOHelperTest, WithoutAUsableKeyNothingIsWritten)
{
    const engine::Settings previous = engine::Settings::Current();
    engine::Settings settings = previous;
    settings.Set("SaveKey", std::string("short"), true);
    engine::Settings::SetCurrent(settings);
    WriteRaw("old");
    const bool written = IOHelper::SetData(FilePath(), SaveData());
    // The current settings are shared by the whole process, so the old ones go back before the
    // results are checked.
    engine::Settings::SetCurrent(previous);
    EXPECT_FALSE(written);
    EXPECT_EQ(ReadRaw(), "old");
    EXPECT_TRUE(log.HasError("Cannot encrypt the save"));
}

struct DamageCase
{
    const char* name;
    IOReadFailure failure;
    std::function<std::string(const std::string& goodFile)> content;  // none: no file at all
};

class IOHelperDamageTest : public IOHelperTest, public ::testing::WithParamInterface<DamageCase>
{};

TEST_P(IOHelperDamageTest, ReadsNothingAndSaysWhy)
{
    ASSERT_TRUE(IOHelper::SetData(FilePath(), SaveData::GetDefaultSaveData()));
    const std::string good = ReadRaw();
    // The good text is already in memory. Removing the file leaves nothing at the path for the
    // Missing case, whose content function is null.
    std::filesystem::remove(FilePath());
    if (GetParam().content) WriteRaw(GetParam().content(good));
    const auto read = IOHelper::GetData<SaveData>(FilePath());
    EXPECT_EQ(read.value, nullptr);
    EXPECT_EQ(read.failure, GetParam().failure);
    EXPECT_FALSE(read.message.empty());
}

std::string Encrypted(std::string_view plain)
{
    // Uses the current SaveKey, so decryption succeeds and the read fails on the plain text
    // itself. The cases call this from lambdas, which run in the test body, after the fixture is
    // set up.
    return IOHelper::RijndaelEncrypt(plain, engine::Settings::Current().GetString("SaveKey")).data;
}

// Base64 length is a multiple of 4, so size / 2 + 1 is odd (64 gives 33) and Truncated breaks the
// encoding itself. CutAtABlock drops 24 characters, six whole groups, so the text still decodes
// but the final block with the padding is gone.
INSTANTIATE_TEST_SUITE_P(
    IOHelper, IOHelperDamageTest,
    ::testing::Values(
        DamageCase{"Missing", IOReadFailure::Missing, nullptr},
        DamageCase{"Empty", IOReadFailure::Empty, [](const std::string&) { return std::string(); }},
        DamageCase{"Garbage", IOReadFailure::NotDecryptable, [](const std::string&) { return std::string("#!?"); }},
        DamageCase{"Truncated", IOReadFailure::NotDecryptable,
                   [](const std::string& good) { return good.substr(0, good.size() / 2 + 1); }},
        DamageCase{"CutAtABlock", IOReadFailure::NotDecryptable,
                   [](const std::string& good) { return good.substr(0, good.size() - 24); }},
        DamageCase{"OtherKey", IOReadFailure::NotDecryptable,
                   [](const std::string&) {
                       return IOHelper::RijndaelEncrypt("{}", "0123456789abcdef0123456789abcdef").data;
                   }},
        DamageCase{"NotJson", IOReadFailure::NotJson, [](const std::string&) { return Encrypted("Save v2"); }},
        DamageCase{"JsonArray", IOReadFailure::NotJson, [](const std::string&) { return Encrypted("[]"); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IOHelperTest, FolderAndPlainFileHelpers)
{
    const std::string folder = (DataDir() / "a" / "b").string();
    EXPECT_FALSE(IOHelper::IsDirectoryExists(folder));
    IOHelper::CreateDirectory(folder);
    // The repeated call must accept a folder that already exists.
    IOHelper::CreateDirectory(folder);
    EXPECT_TRUE(IOHelper::IsDirectoryExists(folder));
    EXPECT_FALSE(IOHelper::IsFileExists(folder));
    ASSERT_TRUE(IOHelper::CreateFile(folder + "/note", "тест"));
    EXPECT_TRUE(IOHelper::IsFileExists(folder + "/note"));
    EXPECT_EQ(engine::File::ReadText(folder + "/note"), "тест");
}

}  // namespace
