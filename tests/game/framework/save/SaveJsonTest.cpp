/*
 * Pins down the JSON form of a save and how tolerant reading is. Most tests either write a
 * SaveData and inspect the parsed text, or read a handwritten JSON text and inspect the members.
 * Key names, key order, number style and date style are checked exactly, because saves already on
 * disk depend on them. Reading skips single values that do not fit, logs them with their path and
 * keeps the rest; only text that is not a JSON object at all yields no save.
 */
#include "game/framework/save/SaveJson.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveData.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using game::SaveData;
using Json = game::SaveJson::Json;

// Goes through the final text rather than SaveJson::Write, so the checks see what a file would
// contain.
Json WrittenJson(const SaveData& save) { return Json::parse(game::IOHelper::SerializeObject(save)); }

// EXPECT_NE records a null result but does not stop the test, since ASSERT cannot be used in a
// function that returns a value. Callers need their own ASSERT_NE before they dereference the
// pointer.
std::unique_ptr<SaveData> ReadSave(std::string_view text)
{
    auto save = game::IOHelper::DeserializeObject<SaveData>(text);
    EXPECT_NE(save, nullptr);
    return save;
}

// A save with a value in every kind of member, as a player's file after some play.
SaveData PlayedSave()
{
    SaveData save = SaveData::GetDefaultSaveData();
    save.PlayerData.PlayerName = "玩家 Ünal";
    save.PlayerData.PlayerSelectSkill = std::vector<int>{1, 4};
    // This one object is put both in the worn map and in the bag list below, so writing has to
    // cope with a shared record.
    auto helmet = std::make_shared<game::EquipData>();
    helmet->ID = 3;
    helmet->Name = "Helmet3";
    helmet->Defence = 17.3f;
    helmet->RadioValue = 22.0f;
    auto glove = std::make_shared<game::EquipData>();
    glove->EquipEnum = game::EquipEnum::Glove;
    // The map is optional and empty in the default save, so it must be created before entries can
    // be assigned through it.
    save.PlayerData.PlayerEquipEquipDic.emplace();
    (*save.PlayerData.PlayerEquipEquipDic)[game::EquipEnum::Helmet] = helmet;
    (*save.PlayerData.PlayerEquipEquipDic)[game::EquipEnum::Glove] = nullptr;
    save.PlayerData.PlayerSpaceEquipList = std::vector<std::shared_ptr<game::EquipData>>{glove, helmet};
    auto gun = std::make_shared<game::SaveGunData>(4, 1);
    gun->Tatto = "Dragon";
    gun->TattoID = 2;
    // A tick is 100 nanoseconds, so 1234567 ticks add 0.1234567 seconds and use all seven decimals
    // of the written time.
    gun->Time = engine::DateTime(2024, 3, 5, 14, 7, 9).AddTicks(1234567);
    // Fills slot 1 of the four that the SaveGunData constructor creates; the other three stay null
    // and must still be written.
    auto clip = std::make_shared<game::WeaponEquipData>();
    clip->WeaponEquipEnum = game::WeaponEquipEnum::Clip;
    clip->Bullet = 15;
    (*gun->WeaponEquipEquipDic)[1] = clip;
    save.SaveGunDataDic.emplace();
    (*save.SaveGunDataDic)[1] = gun;
    save.SaveSkillDataDic =
        game::OrderedMap<int, std::shared_ptr<game::SaveSkillData>>{{1, std::make_shared<game::SaveSkillData>(1, 1)}};
    auto card = std::make_shared<game::RewardCardItem>();
    auto cardGun = std::make_shared<game::GunData>();
    cardGun->ID = 4;
    cardGun->WeaponTypeEnum = game::WeaponTypeEnum::Sniper;
    card->Init(game::CardEnum::WEAPON, cardGun, 5);
    // The null entry checks that a gap in a list is written as null and not dropped, which would
    // shift later entries.
    save.FreeLevelRewards = std::vector<std::shared_ptr<game::RewardCardItem>>{card, nullptr};
    // The empty inner list must survive as [] beside a filled one.
    save.MissionReceivedCountList = std::vector<std::vector<bool>>{{true, false}, {}};
    save.MissionLockDataTimeList = std::vector<engine::DateTime>{engine::DateTime(2023, 12, 31, 23, 59, 59)};
    save.SavePurchaseDataDic = game::OrderedMap<int, std::shared_ptr<game::PurchaseReward>>{
        {7, std::make_shared<game::PurchaseReward>(game::PurchaseReward{2, 1})}};
    save.BadGuysList = std::vector<std::string>{"Ghost", "Сергей"};
    // 0.1 has no exact binary form, so it shows whether a float is written in its short form or
    // with the extra digits of a widened double.
    save.FightEnemyAccurate = 0.1f;
    save.SignDate = engine::DateTime(2024, 1, 2, 3, 4, 5);
    return save;
}

TEST(SaveJson, TopLevelKeysAreTheSaveKeysInDeclarationOrder)
{
    const Json json = WrittenJson(SaveData::GetDefaultSaveData());
    // Keys are collected in the order the parsed object yields them, so the comparison below
    // covers the order as well as the names. A member that is added, renamed or moved in the save
    // makes it fail.
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    const std::vector<std::string> expected = {"HaveSendDeep",
                                               "SystemData",
                                               "PlayerData",
                                               "GameEnum",
                                               "SaveGunDataDic",
                                               "SaveSkillDataDic",
                                               "SaveTattoDataList",
                                               "SignNum",
                                               "SignDate",
                                               "RewardData",
                                               "MissionLockDataTimeList",
                                               "SavePurchaseDataDic",
                                               "totalRank",
                                               "AudioMute",
                                               "BuyButton",
                                               "FreeLevelRewards",
                                               "HighLevelRewards",
                                               "Senior",
                                               "CurrentStage",
                                               "StageMission",
                                               "MissionStarCountList",
                                               "MissionReceivedCountList",
                                               "SingleStage",
                                               "ZombieStage",
                                               "TeamStage",
                                               "SurvivalStage",
                                               "IsFirstChargeDone",
                                               "IsSignInAllDone",
                                               "IsGetFreeReward",
                                               "IsGetHighReward",
                                               "LastRankPower",
                                               "LastPower",
                                               "KillCount",
                                               "DeathCount",
                                               "HeadShotCount",
                                               "RankPoint",
                                               "RankLevel",
                                               "RankLevelCount",
                                               "RankBestPoint",
                                               "RankBestLevel",
                                               "StreakCount",
                                               "MatchLevel",
                                               "ShootModeAuto",
                                               "UnRecievedLevelGiftCount",
                                               "ShowAdTimes",
                                               "nowCountry",
                                               "IsUnRevievedFreeWeapon",
                                               "IsFreePrizeDraw",
                                               "FightEnemyAccurate",
                                               "GamePlayTotal",
                                               "IsShowRate",
                                               "RateShowInterval",
                                               "ShowRateLevel",
                                               "MatchGameStartTimes",
                                               "FightGameStartTimes",
                                               "ChickenGameStartTimes",
                                               "BadGuysList",
                                               "BadGuysAvater",
                                               "BadGuysCountry",
                                               "CollectEquipList",
                                               "CollectDateTime",
                                               "FirstOpenGame",
                                               "MatchPlayerCountIndex",
                                               "ArenaTournament",
                                               "PendingBattleMoney",
                                               "PendingRankPoints"};
    EXPECT_EQ(keys, expected);
}

TEST(SaveJson, DefaultSaveWritesNullsMinDatesAndPlainNumbers)
{
    const std::string text = game::IOHelper::SerializeObject(SaveData::GetDefaultSaveData());
    const Json json = Json::parse(text);
    // Each of these is an optional member with no value. It has to appear as an explicit null, not
    // be left out and not turn into an empty list.
    for (const char* key :
         {"SaveGunDataDic", "SaveSkillDataDic", "SaveTattoDataList", "MissionLockDataTimeList", "SavePurchaseDataDic",
          "FreeLevelRewards", "HighLevelRewards", "MissionStarCountList", "MissionReceivedCountList", "IsGetFreeReward",
          "IsGetHighReward", "BadGuysList", "BadGuysAvater", "BadGuysCountry", "CollectEquipList"})
        EXPECT_TRUE(json.at(key).is_null()) << key;
    EXPECT_EQ(json.at("SignDate"), "0001-01-01T00:00:00");
    EXPECT_EQ(json.at("CollectDateTime"), "0001-01-01T00:00:00");
    // An empty list that has a value is written as [], unlike the missing map on the next line,
    // which is null.
    EXPECT_EQ(json.at("PlayerData").at("PlayerSelectSkill"), Json::array());
    EXPECT_TRUE(json.at("PlayerData").at("PlayerEquipEquipDic").is_null());
    EXPECT_EQ(json.at("nowCountry"), "");
    // Searched in the raw text because a parsed 1 and 1.0 compare equal. A whole float must keep
    // its ".0".
    EXPECT_NE(text.find("\"FightEnemyAccurate\":1.0,"), std::string::npos);
    EXPECT_NE(text.find("\"SensitivityValue\":0.5,"), std::string::npos);
    // The text is compact, on a single line.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST(SaveJson, MapsAreObjectsKeyedByTextAndEnumerationsAreNumbers)
{
    const Json json = WrittenJson(PlayedSave());
    // Enum keys are written by name, such as "Helmet", while the same enumeration as a value is
    // written as its number, 0 for Helmet and 5 for Glove.
    const Json& worn = json.at("PlayerData").at("PlayerEquipEquipDic");
    EXPECT_EQ(worn.at("Helmet").at("Name"), "Helmet3");
    EXPECT_EQ(worn.at("Helmet").at("EquipEnum"), 0);
    EXPECT_TRUE(worn.at("Glove").is_null());
    EXPECT_EQ(json.at("PlayerData").at("PlayerSpaceEquipList").at(0).at("EquipEnum"), 5);

    // Integer keys become text, since JSON object keys are strings: gun 1 is found under "1".
    const Json& gun = json.at("SaveGunDataDic").at("1");
    EXPECT_EQ(gun.at("Time"), "2024-03-05T14:07:09.1234567");
    std::vector<std::string> slots;
    for (const auto& [key, value] : gun.at("WeaponEquipEquipDic").items())
        slots.push_back(key);
    // All four slots are present in order, including the three that hold null.
    EXPECT_EQ(slots, (std::vector<std::string>{"0", "1", "2", "3"}));
    EXPECT_EQ(gun.at("WeaponEquipEquipDic").at("1").at("WeaponEquipEnum"), 1);

    const Json& card = json.at("FreeLevelRewards").at(0);
    // Init was given CardEnum::WEAPON and a gun, so the card has type 2 and a GunData, and its
    // SkillData stays null.
    EXPECT_EQ(card.at("Type"), 2);
    EXPECT_EQ(card.at("GunData").at("WeaponTypeEnum"), 3);
    EXPECT_TRUE(card.at("SkillData").is_null());
    EXPECT_TRUE(json.at("FreeLevelRewards").at(1).is_null());
    EXPECT_EQ(json.at("MissionReceivedCountList"), Json::parse("[[true,false],[]]"));
    EXPECT_EQ(json.at("SavePurchaseDataDic").at("7"), Json::parse(R"({"Bei":2,"RemoveAd":1})"));
}

TEST(SaveJson, EverythingWrittenReadsBackAndWritesTheSameText)
{
    const SaveData played = PlayedSave();
    const std::string text = game::IOHelper::SerializeObject(played);
    const auto read = ReadSave(text);
    ASSERT_NE(read, nullptr);
    // Comparing the second text with the first covers every written member at once. The single
    // checks that follow catch values that could be lost on both sides, such as text in other
    // scripts or fractions of a second.
    EXPECT_EQ(game::IOHelper::SerializeObject(*read), text);
    EXPECT_EQ(read->PlayerData.PlayerName, "玩家 Ünal");
    EXPECT_EQ(read->BadGuysList->at(1), "Сергей");
    EXPECT_EQ(read->FightEnemyAccurate, 0.1f);
    EXPECT_EQ(read->SaveGunDataDic->at(1)->Time, played.SaveGunDataDic->at(1)->Time);
    EXPECT_EQ(read->SaveGunDataDic->at(1)->WeaponEquipEquipDic->at(1)->Bullet, 15);
    // The worn helmet and the bagged one were one object; read back they are separate, equal records.
    EXPECT_EQ(read->PlayerData.PlayerEquipEquipDic->at(game::EquipEnum::Helmet)->Defence, 17.3f);
    // The float is written with the shortest digits that read back to the same value, not as
    // 0.10000000149.
    EXPECT_NE(text.find("\"FightEnemyAccurate\":0.1,"), std::string::npos);
}

TEST(SaveJson, UnknownKeysAreIgnoredAndMissingKeysKeepConstructorValues)
{
    testing_support::LogCapture log;
    // Unknown keys occur at the top level and inside PlayerData, and the nested objects are given
    // in part, so the rule is checked at each depth.
    const auto save = ReadSave(R"({"KillCount": 12, "NoSuchKey": [1, 2], "PlayerData": {"PlayerMoney": 5,
        "Extra": {"a": 1}}, "SaveGunDataDic": {"2": {"GunLevel": 3}}, "SystemData": {"MuteBgm": true}})");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->KillCount, 12);
    // The base for reading is a constructed SaveData, not the default save, whose StreakCount is
    // -1.
    EXPECT_EQ(save->StreakCount, 0);
    EXPECT_EQ(save->BadGuysList, std::nullopt);
    EXPECT_EQ(save->PlayerData.PlayerMoney, 5);
    EXPECT_EQ(save->PlayerData.PlayerFlag, 1);
    EXPECT_EQ(save->PlayerData.PlayerSelectSkill, std::vector<int>{});
    const game::SaveGunData& gun = *save->SaveGunDataDic->at(2);
    EXPECT_EQ(gun.GunLevel, 3);
    // A gun that is missing most of its keys still gets what its constructor sets: no tattoo and
    // four slots.
    EXPECT_EQ(gun.TattoID, -1);
    EXPECT_EQ(gun.WeaponEquipEquipDic->size(), 4u);
    EXPECT_TRUE(save->SystemData.MuteBgm);
    EXPECT_FLOAT_EQ(save->SystemData.BgmVolume, 1.0f);
    EXPECT_EQ(save->SystemData.Language, 10);
    // Neither unknown nor missing keys count as errors; the log stays clear of them.
    EXPECT_TRUE(log.Errors().empty());
}

struct MismatchCase
{
    // One "key": value pair without the surrounding braces; the test adds these.
    const char* json;
    const char* path;  // named in the error line
};

class SaveJsonMismatchTest : public ::testing::TestWithParam<MismatchCase>
{};

// A value of the wrong kind is logged and skipped; the rest of the save still reads.
TEST_P(SaveJsonMismatchTest, LogsTheValueAndReadsTheRest)
{
    testing_support::LogCapture log;
    // RankLevel comes first and is valid, so the test can tell whether one bad value spoils its
    // neighbours. The first case becomes {"RankLevel": 7, "KillCount": "12"}.
    const auto save = ReadSave(std::string(R"({"RankLevel": 7, )") + GetParam().json + "}");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->RankLevel, 7);
    EXPECT_TRUE(log.HasError(std::string("Save value ") + GetParam().path)) << ::testing::PrintToString(log.Errors());
}

// Kinds are not converted: "12" is no number, 1 is no bool and 1.5 is no integer. The large
// numbers lie past their fields: 3000000000 exceeds the int limit of 2147483647, 1e300 exceeds a
// float, and 9223372036854775808 is one more than a signed 64-bit integer holds. Paths join
// members with dots and put list positions or map keys in brackets, as in SaveGunDataDic[1].Time.
INSTANTIATE_TEST_SUITE_P(
    SaveJson, SaveJsonMismatchTest,
    ::testing::Values(
        MismatchCase{R"("KillCount": "12")", "KillCount"}, MismatchCase{R"("KillCount": 1.5)", "KillCount"},
        MismatchCase{R"("KillCount": 3000000000)", "KillCount"}, MismatchCase{R"("Senior": 1)", "Senior"},
        MismatchCase{R"("SignDate": "yesterday")", "SignDate"}, MismatchCase{R"("PlayerData": [])", "PlayerData"},
        MismatchCase{R"("BadGuysAvater": [1, "x", 3])", "BadGuysAvater[1]"},
        MismatchCase{R"("SaveGunDataDic": {"one": {}})", "SaveGunDataDic[one]"},
        MismatchCase{R"("SaveGunDataDic": {"1": {"Time": 5}})", "SaveGunDataDic[1].Time"},
        MismatchCase{R"("FightEnemyAccurate": 1e300)", "FightEnemyAccurate"},
        MismatchCase{R"("PlayerData": {"PlayerSpaceEquipList": [{"EquipEnum": 18446744073709551615}]})",
                     "PlayerData.PlayerSpaceEquipList[0].EquipEnum"},
        MismatchCase{R"("FreeLevelRewards": [{"Type": 9223372036854775808}])", "FreeLevelRewards[0].Type"}));

// A number past its field's range keeps the field's value, so the next write holds a number, never null.
TEST(SaveJson, NumbersOutOfRangeAreNeverWrittenBackAsNull)
{
    testing_support::LogCapture log;
    const auto save =
        ReadSave(R"({"FightEnemyAccurate": -1e39, "FreeLevelRewards": [{"Type": 18446744073709551615}]})");
    ASSERT_NE(save, nullptr);
    const Json written = game::SaveJson::Write(*save);
    EXPECT_TRUE(written.at("FightEnemyAccurate").is_number());
    // Type keeps the 0 it had before the read.
    EXPECT_EQ(written.at("FreeLevelRewards").at(0).at("Type"), 0);
}

// Owned items are listed, and written, in the order they were granted, not by id.
TEST(SaveJson, MapsKeepTheOrderTheirEntriesWereAddedIn)
{
    SaveData save;
    save.SaveSkillDataDic.emplace();
    // The ids are deliberately neither ascending nor descending, so a map sorted by key would give
    // 1, 5, 7 and fail.
    for (const int id : {7, 1, 5})
        (*save.SaveSkillDataDic)[id] = std::make_shared<game::SaveSkillData>(id, 1);
    const Json written = game::SaveJson::Write(save);
    std::vector<std::string> keys;
    for (const auto& [key, value] : written.at("SaveSkillDataDic").items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"7", "1", "5"}));

    // The order has to survive the text too, so the parser must keep object keys in the order in
    // which they appear.
    const auto read = ReadSave(written.dump());
    ASSERT_NE(read, nullptr);
    std::vector<int> ids;
    for (const auto& [id, skill] : *read->SaveSkillDataDic)
        ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{7, 1, 5}));
}

TEST(SaveJson, ReadingIsLenientWhereTheFormatAllows)
{
    // Covers forms that are accepted although the writer does not produce them: 4.0 for a whole
    // number, null for a text, a time with an offset or a Z, null for an inner list, and enum keys
    // or values given either by number or by name.
    const auto save = ReadSave(R"({"KillCount": 4.0, "nowCountry": null, "GameEnum": 3,
        "SignDate": "2024-03-05T14:07:09.5+08:00", "RewardData": "2024-03-05T14:07:09Z",
        "BadGuysAvater": [1, "x", 3], "MissionReceivedCountList": [null, [true]],
        "PlayerData": {"PlayerEquipEquipDic": {"5": null, "Shoe": {"EquipEnum": "Shoe", "Star": 2}}}})");
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->KillCount, 4);
    EXPECT_EQ(save->nowCountry, "");
    // The offset is dropped and the clock time kept: 14:07:09.5 at +08:00 stays 14:07:09 with 500
    // milliseconds, and is not shifted to 06:07.
    EXPECT_EQ(save->SignDate, engine::DateTime(2024, 3, 5, 14, 7, 9, 500));
    EXPECT_EQ(save->RewardData, engine::DateTime(2024, 3, 5, 14, 7, 9));
    // A bad element keeps its place so that the rival lists stay aligned.
    EXPECT_EQ(save->BadGuysAvater, (std::vector<int>{1, 0, 3}));
    EXPECT_EQ(save->MissionReceivedCountList, (std::vector<std::vector<bool>>{{}, {true}}));
    const auto& worn = *save->PlayerData.PlayerEquipEquipDic;
    // The key "5" is the number of Glove. Its entry is present although its value is null.
    EXPECT_TRUE(worn.contains(game::EquipEnum::Glove));
    EXPECT_EQ(worn.at(game::EquipEnum::Shoe)->EquipEnum, game::EquipEnum::Shoe);
    EXPECT_EQ(worn.at(game::EquipEnum::Shoe)->Star, 2);
}

TEST(SaveJson, NumbersThatNameNoMemberAreKeptForTheNextWrite)
{
    const auto save = ReadSave(R"({"PlayerData": {"PlayerSpaceEquipList": [{"EquipEnum": 9}]}})");
    ASSERT_NE(save, nullptr);
    const Json json = WrittenJson(*save);
    // The number is carried through unchanged and without a name, so reading and saving again does
    // not alter an item of an unknown kind.
    EXPECT_EQ(json.at("PlayerData").at("PlayerSpaceEquipList").at(0).at("EquipEnum"), 9);
}

TEST(SaveJson, TextThatIsNoJsonObjectIsNotASave)
{
    testing_support::LogCapture log;
    // In turn: no text, a valid array, an object that is cut off, a valid null, and bytes that are
    // not UTF-8. Valid JSON is not enough; the top level must be an object.
    for (const char* text : {"", "[1,2]", "{\"KillCount\": 1", "null", "\xff\xfe"})
        EXPECT_EQ(game::IOHelper::DeserializeObject<SaveData>(text), nullptr) << text;
    EXPECT_TRUE(log.HasError("not a JSON object"));
}

TEST(SaveJson, InvalidUtf8InATextIsReplacedRatherThanStoppingTheWrite)
{
    SaveData save;
    // The literal is split because B is a hex digit, and "\xffB" would be read as a single escape.
    save.PlayerData.PlayerName = "A\xff"
                                 "B";
    const std::string text = game::IOHelper::SerializeObject(save);
    const auto read = ReadSave(text);
    ASSERT_NE(read, nullptr);
    // EF BF BD is the UTF-8 form of U+FFFD, the replacement character. It takes the place of the
    // one bad byte, and the letters around it are kept.
    EXPECT_EQ(read->PlayerData.PlayerName, "A\xEF\xBF\xBD"
                                           "B");
}

}  // namespace
