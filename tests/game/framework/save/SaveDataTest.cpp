/*
 * Covers the values a new save starts with and the way SaveData::Instance obtains its object.
 * Instance reads the save file on first use, falls back to the backup and then to the default
 * save, and keeps the object it made from then on. Files that cannot be read are renamed rather
 * than deleted, and the save that was chosen is written back. Tests therefore prepare the files on
 * disk first and call Instance afterwards, then check the object, the folder and the log.
 */
#include "game/framework/save/SaveData.h"
#include "engine/core/Random.h"
#include "engine/platform/File.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/IOHelper.h"
#include "game/framework/save/SaveFileLoader.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using game::SaveData;

class SaveDataTest : public testing_support::EngineFixture
{
protected:
    static std::string SaveFile() { return game::GameDefines::SAVEDATA_FILENAME(); }
    static std::string BackupFile() { return engine::File::BackupPath(SaveFile()).string(); }
    // ASSERT_TRUE returns from this helper alone, so a failed write is recorded but the calling
    // test runs on. Calling it twice leaves the earlier save as the backup.
    static void WriteSave(const SaveData& save)
    {
        game::IOHelper::CreateDirectory(game::GameDefines::SAVEDATA_DIRECTORY());
        ASSERT_TRUE(game::IOHelper::SetData(SaveFile(), save));
    }
    // Puts text at the path as it is, without encryption and without turning the previous file
    // into a backup.
    static void WriteRaw(const std::string& path, std::string_view text)
    {
        game::IOHelper::CreateDirectory(game::GameDefines::SAVEDATA_DIRECTORY());
        std::ofstream(path, std::ios::binary) << text;
    }
    // Files beside the save whose names mark them as moved aside.
    static int DamagedFiles()
    {
        return static_cast<int>(engine::File::List(game::GameDefines::SAVEDATA_DIRECTORY(), "*.damaged-*").size());
    }
    // The kill count serves as a marker that tells which of several written saves was read.
    static SaveData WithKills(int kills)
    {
        SaveData save;
        save.KillCount = kills;
        return save;
    }
};

TEST_F(SaveDataTest, SavePathsLieUnderThePersistentDataFolder)
{
    EXPECT_EQ(game::GameDefines::SAVEDATA_DIRECTORY(), DataDir().string() + "/Data");
    EXPECT_EQ(game::GameDefines::SAVEDATA_FILENAME(), DataDir().string() + "/Data/Save");
}

TEST_F(SaveDataTest, DefaultSaveHoldsTheFirstStartValues)
{
    const SaveData save = SaveData::GetDefaultSaveData();
    const game::PlayerData& player = save.PlayerData;
    EXPECT_EQ(player.PlayerMoney, 1000);
    EXPECT_EQ(player.PlayerGold, 100);
    EXPECT_EQ(player.PlayerLevel, 1);
    EXPECT_EQ(player.PlayerExp, 0);
    EXPECT_EQ(player.PlayerFlag, 1);
    EXPECT_EQ(player.PlayerAvatar, 1);
    EXPECT_EQ(player.PlayerName, "");
    EXPECT_EQ(player.MainWeapon, 0);
    EXPECT_EQ(player.PlayerSelectSkill, std::vector<int>{});
    EXPECT_EQ(player.PlayerEquipEquipDic, std::nullopt);
    EXPECT_FLOAT_EQ(player.PlayerHp, 100.0f);
    EXPECT_FLOAT_EQ(player.PlayerDefense, 20.0f);
    EXPECT_FLOAT_EQ(player.PlayerMoveSpeed, 100.0f);
    EXPECT_FLOAT_EQ(player.PlayerDamager, 100.0f);
    // The default save differs here from a plainly constructed SaveData, whose StreakCount is 0,
    // so this value shows which of the two was used.
    EXPECT_EQ(save.StreakCount, -1);
    EXPECT_EQ(save.ShowRateLevel, 3);
    EXPECT_EQ(save.RateShowInterval, 4);
    EXPECT_FLOAT_EQ(save.FightEnemyAccurate, 1.0f);
    EXPECT_TRUE(save.IsUnRevievedFreeWeapon);
    EXPECT_TRUE(save.IsFreePrizeDraw);
    EXPECT_EQ(save.RankLevel, 1);
    EXPECT_EQ(save.RankBestLevel, 1);
    EXPECT_EQ(save.MatchLevel, 1);
    for (const int stage :
         {save.CurrentStage, save.StageMission, save.SingleStage, save.ZombieStage, save.TeamStage, save.SurvivalStage})
        EXPECT_EQ(stage, 1);
    EXPECT_EQ(save.SaveGunDataDic, std::nullopt);
    EXPECT_EQ(save.CollectEquipList, std::nullopt);
    EXPECT_EQ(save.SignDate, engine::DateTime::MinValue());
    EXPECT_FLOAT_EQ(save.SystemData.SensitivityValue, 0.5f);
    EXPECT_EQ(save.SystemData.PrictureMass, 1);
    EXPECT_EQ(save.SystemData.IntPricture, 4);
}

TEST_F(SaveDataTest, DefaultSaveRollsItsLeaderboardPlaces)
{
    // The places are random, so many seeds are tried against the bounds. Each seed gives a
    // repeatable roll, and a failure can be run again.
    for (int seed = 1; seed <= 200; ++seed) {
        engine::Random::InitState(seed);
        // Without this a line logged for an earlier seed could satisfy the check at the end of the
        // loop.
        log.Clear();
        const SaveData save = SaveData::GetDefaultSaveData();
        const int rank = save.PlayerData.NowRank;
        ASSERT_GE(rank, 150000);
        ASSERT_LE(rank, 199999);
        // The total rank is derived from the same roll, not rolled again: a rank of 150000 gives
        // 150005.
        EXPECT_EQ(save.totalRank, rank + 5);
        EXPECT_GE(save.RankLevelCount, 20000);
        EXPECT_LE(save.RankLevelCount, 29999);
        EXPECT_TRUE(log.HasInfo(std::to_string(rank) + "   " + std::to_string(rank)));
    }
}

TEST_F(SaveDataTest, SaveGunDataStartsWithFourEmptySlotsAndNoTattoo)
{
    const game::SaveGunData gun(0, 1);
    EXPECT_EQ(gun.GunHave, 1);
    EXPECT_EQ(gun.TattoID, -1);
    EXPECT_EQ(gun.Tatto, "");
    ASSERT_TRUE(gun.WeaponEquipEquipDic.has_value());
    EXPECT_EQ(gun.WeaponEquipEquipDic->size(), 4u);
    for (const auto& [slot, attachment] : *gun.WeaponEquipEquipDic)
        EXPECT_EQ(attachment, nullptr) << slot;
}

TEST_F(SaveDataTest, InstanceReadsTheFileOnceAndKeepsOneObject)
{
    WriteSave(WithKills(5));
    SaveData& first = SaveData::Instance();
    EXPECT_EQ(first.KillCount, 5);
    first.KillCount = 6;
    // The file now differs from the object in memory. A second read would show 99, while the kept
    // object still holds the 6 set through the first reference.
    WriteSave(WithKills(99));
    EXPECT_EQ(&SaveData::Instance(), &first);
    EXPECT_EQ(SaveData::Instance().KillCount, 6);
}

TEST_F(SaveDataTest, UnreadableSaveIsMovedAsideAndTheBackupUsed)
{
    WriteSave(WithKills(1));
    WriteSave(WithKills(2));
    // The second write turned the save with 1 kill into the backup. Overwriting the save directly
    // leaves that backup in place, so the restored count is 1, not 2.
    WriteRaw(SaveFile(), "garbage");

    EXPECT_EQ(SaveData::Instance().KillCount, 1);
    EXPECT_EQ(DamagedFiles(), 1);
    EXPECT_TRUE(log.HasError("moved to"));
    EXPECT_TRUE(log.HasError("restored from its backup"));
    // The restored save is written back at once.
    EXPECT_EQ(game::IOHelper::GetData<SaveData>(SaveFile()).value->KillCount, 1);
}

TEST_F(SaveDataTest, WithoutAReadableBackupTheDefaultSaveIsUsed)
{
    // An empty save and an unreadable backup fail in different ways, yet both are moved aside,
    // which makes two damaged files.
    WriteRaw(SaveFile(), "");
    WriteRaw(BackupFile(), "not a save");

    const SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.PlayerData.PlayerMoney, 1000);
    EXPECT_EQ(save.StreakCount, -1);
    EXPECT_EQ(DamagedFiles(), 2);  // the save and its backup; nothing is deleted
    // The save had already been moved away when the default save was written, so that write had no
    // previous file to keep as a backup.
    EXPECT_FALSE(engine::File::Exists(BackupFile()));
    EXPECT_TRUE(log.HasError("starts from the default save"));
    EXPECT_NE(game::IOHelper::GetData<SaveData>(SaveFile()).value, nullptr);
}

TEST_F(SaveDataTest, MissingSaveFallsBackWithoutMovingAnything)
{
    const SaveData& save = SaveData::Instance();
    EXPECT_EQ(save.PlayerData.PlayerGold, 100);
    // Nothing existed to rename, so a first start must not leave a damaged file behind.
    EXPECT_EQ(DamagedFiles(), 0);
    EXPECT_TRUE(log.HasError("The save is missing"));
}

TEST_F(SaveDataTest, DamagedNamesNeverCollide)
{
    WriteRaw(SaveFile(), "x");
    const std::string first = game::SaveFileLoader::DamagedPath(SaveFile());
    // Occupying the first name forces the next call to choose another one for the same save.
    WriteRaw(first, "x");
    const std::string second = game::SaveFileLoader::DamagedPath(SaveFile());
    EXPECT_NE(first, second);
    // Searching at position 0 alone makes this a prefix test: the second name is the first with
    // something added, so it still matches the "*.damaged-*" pattern.
    EXPECT_EQ(second.rfind(first, 0), 0u);
}

}  // namespace
