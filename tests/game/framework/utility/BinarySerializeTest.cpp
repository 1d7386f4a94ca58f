/*
 * Exercises the binary form of save records: writing to a file or to memory, reading back, and
 * refusing bytes that do not fit. A serialised buffer is a short header followed by a CBOR
 * document that names the record type and holds its data. Reads return a result with an optional
 * value beside an error text, and the fixture's log is checked as well, since refused bytes must
 * be logged once.
 */
#include "game/framework/utility/BinarySerialize.h"

#include "engine/platform/File.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveGunData.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::BinarySerialize;
using game::SaveData;
using game::SaveJson;

// Starts from the default save and adds one gun under key 7, with text, fractional, whole and date
// fields, so that a round trip covers different kinds of value.
SaveData SampleSave()
{
    SaveData save = SaveData::GetDefaultSaveData();
    auto gun = std::make_shared<game::SaveGunData>(3, 1);
    gun->Tatto = "Tatto3";
    gun->XValue = 0.1f;
    gun->Wastage = 12;
    gun->Time = engine::DateTime(2026, 12, 27, 20, 15, 30);
    // The dictionary is optional, and dereferencing it while empty would be undefined behaviour.
    if (!save.SaveGunDataDic) save.SaveGunDataDic.emplace();
    (*save.SaveGunDataDic)[7] = gun;
    return save;
}

class BinarySerializeTest : public testing_support::EngineFixture
{
protected:
    std::string PathOf(const std::string& name) const { return (DataDir() / name).string(); }

    BinarySerialize serializer;
};

TEST_F(BinarySerializeTest, ARecordComesBackFieldForFieldFromAFileAndFromMemory)
{
    const SaveData save = SampleSave();
    const std::string path = PathOf("save.bytes");
    ASSERT_EQ(serializer.Serialize(path, save), "");
    const auto fromFile = serializer.Deserialize<SaveData>(path);
    ASSERT_TRUE(fromFile.value) << fromFile.error;
    EXPECT_EQ(SaveJson::Write(*fromFile.value), SaveJson::Write(save));

    using Guns = std::decay_t<decltype(*save.SaveGunDataDic)>;
    const std::vector<std::uint8_t> bytes = serializer.SerializeToMemory(*save.SaveGunDataDic);
    const auto fromMemory = serializer.DeserializeFromMemory<Guns>(bytes);
    ASSERT_TRUE(fromMemory.value) << fromMemory.error;
    ASSERT_EQ(fromMemory.value->count(7), 1u);
    EXPECT_FLOAT_EQ(fromMemory.value->at(7)->XValue, 0.1f);
    EXPECT_EQ(fromMemory.value->at(7)->Time, save.SaveGunDataDic->at(7)->Time);
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BinarySerializeTest, TheBytesFollowTheDocumentedLayout)
{
    const auto bytes = serializer.SerializeToMemory(game::SaveGunData(2, 1));
    ASSERT_GT(bytes.size(), 5u);
    // Four signature bytes come first, then the version at index 4, so the CBOR document starts at
    // index 5.
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "SHBS");
    EXPECT_EQ(bytes[4], 1);
    const auto document = nlohmann::json::from_cbor(bytes.begin() + 5, bytes.end());
    EXPECT_EQ(document.at("type"), "game::SaveGunData");
    EXPECT_EQ(document.at("data").at("GunLevel"), 2);
}

TEST_F(BinarySerializeTest, AMissingFileReadsAsNoneWithoutAnError)
{
    const auto read = serializer.Deserialize<SaveData>(PathOf("never-written.bytes"));
    // No value and no log line: the absence of a file is kept apart from damaged contents, which
    // are logged.
    EXPECT_FALSE(read.value);
    EXPECT_EQ(read.error, "");
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(BinarySerializeTest, EveryCutShortCopyIsRefusedWithOneErrorLine)
{
    const auto bytes = serializer.SerializeToMemory(SampleSave());
    // Tries each prefix from 0 bytes to one short of the whole. The log is cleared per round, so
    // the count of 1 belongs to that length alone.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        log.Clear();
        const auto read = serializer.DeserializeFromMemory<SaveData>(std::span(bytes.data(), length));
        EXPECT_FALSE(read.value) << length;
        EXPECT_FALSE(read.error.empty()) << length;
        EXPECT_EQ(log.Errors().size(), 1u) << length;
    }
}

struct BadFileCase
{
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
};

TEST_F(BinarySerializeTest, ForeignOrNewerFilesAndOtherTypesAreRefusedClearly)
{
    std::vector<std::uint8_t> newer = serializer.SerializeToMemory(SampleSave());
    // Only the version byte changes, so the refusal must come from the version and not from the
    // contents.
    newer[4] = 2;
    // A valid header followed by 0xff, which in CBOR is a stop code and cannot begin a document.
    std::vector<std::uint8_t> notCbor{'S', 'H', 'B', 'S', 1, 0xff, 0x00};
    const std::vector<BadFileCase> cases{
        {"a PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}, "is not a file of the game's binary form"},
        {"a newer version", newer, "version 2"},
        {"garbage after the header", notCbor, "damaged or cut short"},
        {"another record type", serializer.SerializeToMemory(game::SaveGunData()),
         "holds a game::SaveGunData, not a game::SaveData"},
    };
    for (const BadFileCase& c : cases) {
        log.Clear();
        const std::string path = PathOf("bad.bytes");
        ASSERT_TRUE(engine::File::WriteBytes(path, c.bytes));
        const auto read = serializer.Deserialize<SaveData>(path);
        EXPECT_FALSE(read.value) << c.what;
        EXPECT_NE(read.error.find(c.message), std::string::npos) << c.what << ": " << read.error;
        EXPECT_NE(read.error.find(path), std::string::npos) << c.what;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, c.message), 1) << c.what;
    }
}

TEST_F(BinarySerializeTest, AFailedWriteLeavesTheOldFile)
{
    const std::string path = PathOf("keep.bytes");
    ASSERT_EQ(serializer.Serialize(path, SampleSave()), "");
    const auto before = engine::File::ReadBytes(path);
    engine::File::CreateDirectories(path + ".tmp");  // the temporary file cannot be made
    log.Clear();
    EXPECT_NE(serializer.Serialize(path, SaveData()), "");
    // The new record goes to a temporary file first, so a failure there leaves the bytes at path
    // as they were.
    EXPECT_EQ(engine::File::ReadBytes(path), before);
}

// The base class accepts the same calls but creates no file, gives no bytes and reads back no
// value.
TEST_F(BinarySerializeTest, TheBaseSerialiserStoresNothing)
{
    game::DataSerialize none;
    const std::string path = PathOf("base.bytes");
    EXPECT_EQ(none.Serialize(path, SampleSave()), "");
    EXPECT_FALSE(engine::File::Exists(path));
    EXPECT_TRUE(none.SerializeToMemory(SampleSave()).empty());
    EXPECT_FALSE(none.Deserialize<SaveData>(path).value);
    EXPECT_FALSE(none.DeserializeFromMemory<SaveData>({}).value);
}

}  // namespace
