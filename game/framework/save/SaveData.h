#pragma once
#include "engine/core/DateTime.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/save/PlayerData.h"
#include "game/framework/save/PurchaseReward.h"
#include "game/framework/save/SaveArenaTournament.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/save/SaveContainers.h"
#include "game/framework/save/SaveGunData.h"
#include "game/framework/save/SaveSkillData.h"
#include "game/framework/save/SystemData.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// The whole persistent state of the player. There is one per run, reached through Instance(); every subsystem
// reads and changes it in place and keeps no copy. The member names are the save file's keys. A new SaveData
// holds what a save without any key reads as: false, 0, empty, null, min date.
class SaveData
{
public:
    // The run's save: read from the save file on first use (a damaged file is moved aside and the backup or the
    // default save is used instead), then the same object for the rest of the run.
    static SaveData& Instance();
    // A first start's save: fixed starting values, a random leaderboard position, lists and maps null.
    static SaveData GetDefaultSaveData();
    // The player's level (the level pass's rows, the rosters' level) rises with the rank level: it is lifted to
    // the rank level when below it, and a higher one (set by hand) is kept.
    void RaisePlayerLevelToRank();

    SaveData() = default;
    // Not copyable, so that `auto save = SaveData::Instance();` cannot silently work on a copy.
    SaveData(const SaveData&) = delete;
    SaveData& operator=(const SaveData&) = delete;
    SaveData(SaveData&&) = default;
    SaveData& operator=(SaveData&&) = default;

    bool HaveSendDeep = false;  // the once-per-install deep-link report has been sent
    ::game::SystemData SystemData;
    ::game::PlayerData PlayerData;
    int GameEnum = 0;                                                   // the battle mode, a GameEnum value
    SaveMap<int, std::shared_ptr<SaveGunData>> SaveGunDataDic;          // owned guns by gun id
    SaveMap<int, std::shared_ptr<SaveSkillData>> SaveSkillDataDic;      // owned skills by skill id
    SaveList<int> SaveTattoDataList;                                    // owned tattoo ids
    int SignNum = 0;                                                    // sign-ins taken in the current cycle
    engine::DateTime SignDate;                                          // the last sign-in
    engine::DateTime RewardData;                                        // start of the home tab's timed box
    SaveList<engine::DateTime> MissionLockDataTimeList;                 // one lock time per mission card
    SaveMap<int, std::shared_ptr<PurchaseReward>> SavePurchaseDataDic;  // bonus state per shop offer id
    int totalRank = 0;                                                  // rows of the generated world leaderboard
    bool AudioMute = false;                                             // kept and saved; nothing reads it
    bool BuyButton = false;                                             // kept and saved; nothing reads it
    SaveList<std::shared_ptr<RewardCardItem>> FreeLevelRewards;  // the level pass's free track, one card per level
    SaveList<std::shared_ptr<RewardCardItem>> HighLevelRewards;  // the level pass's premium track, one card per level
    bool Senior = false;                                         // the premium track is unlocked
    int CurrentStage = 0;                                        // the stage selected in the stage menu
    int StageMission = 0;                                        // the mission selected within that stage
    SaveList<int> MissionStarCountList;                          // stars earned per mission
    SaveList<std::vector<bool>> MissionReceivedCountList;        // which star boxes and mission chests are collected
    int SingleStage = 0;                                         // the wave row of the single-mode table
    int ZombieStage = 0;                                         // kept and saved; nothing reads it
    int TeamStage = 0;                                           // kept and saved; nothing reads it
    int SurvivalStage = 0;                                       // kept and saved; nothing reads it
    bool IsFirstChargeDone = false;
    bool IsSignInAllDone = false;    // the third sign-in of the cycle has been taken
    SaveList<bool> IsGetFreeReward;  // per pass level: free-track reward taken
    SaveList<bool> IsGetHighReward;  // per pass level: premium-track reward taken
    int LastRankPower = 0;
    int LastPower = 0;
    int KillCount = 0;
    int DeathCount = 0;
    int HeadShotCount = 0;
    int RankPoint = 0;  // rank points within the current rank level
    int RankLevel = 0;
    int RankLevelCount = 0;  // the position shown after the highest rank's name once RankLevel is above 30
    int RankBestPoint = 0;
    int RankBestLevel = 0;       // raises the player's stats by as many percent; unlocks skills
    int StreakCount = 0;         // winning streak; -1 before the first win
    int MatchLevel = 0;          // the arena bracket's level; the entry fee is 1000 times it
    bool ShootModeAuto = false;  // false: the gun fires by itself on an enemy; true: a fire button is shown
    int UnRecievedLevelGiftCount = 0;
    int ShowAdTimes = 0;
    std::string nowCountry;               // the country code last reported by the event server
    bool IsUnRevievedFreeWeapon = false;  // the weapon store's free-gun video offer is still open
    bool IsFreePrizeDraw = false;         // the lucky wheel's free spin is still open
    float FightEnemyAccurate = 0.0f;      // aim factor of the arena's generated opponents
    int GamePlayTotal = 0;                // battles started over the whole install
    int IsShowRate = 0;                   // 1 once the rate prompt's rate button was pressed
    int RateShowInterval = 0;             // battles between two rate prompts
    int ShowRateLevel = 0;                // the GamePlayTotal at which the rate prompt shows next
    int MatchGameStartTimes = 0;          // team matches started from the home tab; picks the match scene
    int FightGameStartTimes = 0;          // kept and saved; nothing reads it
    int ChickenGameStartTimes = 0;        // kept and saved; nothing reads it
    SaveList<std::string> BadGuysList;    // names of the recurring rivals
    SaveList<int> BadGuysAvater;          // avatar of each rival, same index
    SaveList<int> BadGuysCountry;         // country of each rival, same index
    SaveList<std::shared_ptr<RewardCardItem>> CollectEquipList;  // the battle royale's bag
    engine::DateTime CollectDateTime;                            // when the battle royale's bag was last collected
    int FirstOpenGame = 0;                                       // kept and saved; nothing reads it
    int MatchPlayerCountIndex = 0;                               // team size of team matches minus 3
    std::shared_ptr<SaveArenaTournament> ArenaTournament;        // the arena tournament under way; null: none
    // A won battle's money and rank points until the menu pays them, so that closing the game on the result panel
    // or on the way back to the menu does not lose them.
    int PendingBattleMoney = 0;
    int PendingRankPoints = 0;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SaveData::VisitFields(Visitor&& visit)
{
    visit(FieldName("HaveSendDeep"), &SaveData::HaveSendDeep);
    visit(FieldName("SystemData"), &SaveData::SystemData);
    visit(FieldName("PlayerData"), &SaveData::PlayerData);
    visit(FieldName("GameEnum"), &SaveData::GameEnum);
    visit(FieldName("SaveGunDataDic"), &SaveData::SaveGunDataDic);
    visit(FieldName("SaveSkillDataDic"), &SaveData::SaveSkillDataDic);
    visit(FieldName("SaveTattoDataList"), &SaveData::SaveTattoDataList);
    visit(FieldName("SignNum"), &SaveData::SignNum);
    visit(FieldName("SignDate"), &SaveData::SignDate);
    visit(FieldName("RewardData"), &SaveData::RewardData);
    visit(FieldName("MissionLockDataTimeList"), &SaveData::MissionLockDataTimeList);
    visit(FieldName("SavePurchaseDataDic"), &SaveData::SavePurchaseDataDic);
    visit(FieldName("totalRank"), &SaveData::totalRank);
    visit(FieldName("AudioMute"), &SaveData::AudioMute);
    visit(FieldName("BuyButton"), &SaveData::BuyButton);
    visit(FieldName("FreeLevelRewards"), &SaveData::FreeLevelRewards);
    visit(FieldName("HighLevelRewards"), &SaveData::HighLevelRewards);
    visit(FieldName("Senior"), &SaveData::Senior);
    visit(FieldName("CurrentStage"), &SaveData::CurrentStage);
    visit(FieldName("StageMission"), &SaveData::StageMission);
    visit(FieldName("MissionStarCountList"), &SaveData::MissionStarCountList);
    visit(FieldName("MissionReceivedCountList"), &SaveData::MissionReceivedCountList);
    visit(FieldName("SingleStage"), &SaveData::SingleStage);
    visit(FieldName("ZombieStage"), &SaveData::ZombieStage);
    visit(FieldName("TeamStage"), &SaveData::TeamStage);
    visit(FieldName("SurvivalStage"), &SaveData::SurvivalStage);
    visit(FieldName("IsFirstChargeDone"), &SaveData::IsFirstChargeDone);
    visit(FieldName("IsSignInAllDone"), &SaveData::IsSignInAllDone);
    visit(FieldName("IsGetFreeReward"), &SaveData::IsGetFreeReward);
    visit(FieldName("IsGetHighReward"), &SaveData::IsGetHighReward);
    visit(FieldName("LastRankPower"), &SaveData::LastRankPower);
    visit(FieldName("LastPower"), &SaveData::LastPower);
    visit(FieldName("KillCount"), &SaveData::KillCount);
    visit(FieldName("DeathCount"), &SaveData::DeathCount);
    visit(FieldName("HeadShotCount"), &SaveData::HeadShotCount);
    visit(FieldName("RankPoint"), &SaveData::RankPoint);
    visit(FieldName("RankLevel"), &SaveData::RankLevel);
    visit(FieldName("RankLevelCount"), &SaveData::RankLevelCount);
    visit(FieldName("RankBestPoint"), &SaveData::RankBestPoint);
    visit(FieldName("RankBestLevel"), &SaveData::RankBestLevel);
    visit(FieldName("StreakCount"), &SaveData::StreakCount);
    visit(FieldName("MatchLevel"), &SaveData::MatchLevel);
    visit(FieldName("ShootModeAuto"), &SaveData::ShootModeAuto);
    visit(FieldName("UnRecievedLevelGiftCount"), &SaveData::UnRecievedLevelGiftCount);
    visit(FieldName("ShowAdTimes"), &SaveData::ShowAdTimes);
    visit(FieldName("nowCountry"), &SaveData::nowCountry);
    visit(FieldName("IsUnRevievedFreeWeapon"), &SaveData::IsUnRevievedFreeWeapon);
    visit(FieldName("IsFreePrizeDraw"), &SaveData::IsFreePrizeDraw);
    visit(FieldName("FightEnemyAccurate"), &SaveData::FightEnemyAccurate);
    visit(FieldName("GamePlayTotal"), &SaveData::GamePlayTotal);
    visit(FieldName("IsShowRate"), &SaveData::IsShowRate);
    visit(FieldName("RateShowInterval"), &SaveData::RateShowInterval);
    visit(FieldName("ShowRateLevel"), &SaveData::ShowRateLevel);
    visit(FieldName("MatchGameStartTimes"), &SaveData::MatchGameStartTimes);
    visit(FieldName("FightGameStartTimes"), &SaveData::FightGameStartTimes);
    visit(FieldName("ChickenGameStartTimes"), &SaveData::ChickenGameStartTimes);
    visit(FieldName("BadGuysList"), &SaveData::BadGuysList);
    visit(FieldName("BadGuysAvater"), &SaveData::BadGuysAvater);
    visit(FieldName("BadGuysCountry"), &SaveData::BadGuysCountry);
    visit(FieldName("CollectEquipList"), &SaveData::CollectEquipList);
    visit(FieldName("CollectDateTime"), &SaveData::CollectDateTime);
    visit(FieldName("FirstOpenGame"), &SaveData::FirstOpenGame);
    visit(FieldName("MatchPlayerCountIndex"), &SaveData::MatchPlayerCountIndex);
    visit(FieldName("ArenaTournament"), &SaveData::ArenaTournament);
    visit(FieldName("PendingBattleMoney"), &SaveData::PendingBattleMoney);
    visit(FieldName("PendingRankPoints"), &SaveData::PendingRankPoints);
}

}  // namespace game
