/*
 * Provides the run's single save object and builds the default one. Instance() keeps the object in
 * an engine subsystem and has SaveFileLoader fill it on the first call; later calls return the
 * same object. The default save starts from the member defaults and sets only what differs, with
 * random digits for the leaderboard values.
 */
#include "game/framework/save/SaveData.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"
#include "game/framework/save/GameDefines.h"
#include "game/framework/save/SaveFileLoader.h"

#include <algorithm>

namespace game {
namespace {

// Holds the run's save for the engine's lifetime, so that a new engine (a test's) starts from the file again.
class SaveDataStore final : public engine::Subsystem
{
public:
    std::unique_ptr<SaveData> data;
};

// The upper bound 10 is exclusive, so digits run from lowest to 9. The result is text because
// leading zeros count: "0042" after "17" gives 170042.
std::string RandomDigits(int count, int lowest = 0)
{
    std::string digits;
    for (int i = 0; i < count; ++i)
        digits += static_cast<char>('0' + engine::Random::Range(lowest, 10));
    return digits;
}

// "1", a digit 5 to 9, four digits: 150000 to 199999.
int RollNowRank()
{
    const std::string text = "1" + RandomDigits(1, 5) + RandomDigits(4);
    const int rank = std::stoi(text);
    engine::Log::Info(std::to_string(rank) + "   " + text);
    return rank;
}

}  // namespace

SaveData& SaveData::Instance()
{
    auto& store = engine::Engine::Current().GetSubsystem<SaveDataStore>();
    if (!store.data) store.data = SaveFileLoader::Load(GameDefines::SAVEDATA_FILENAME());
    return *store.data;
}

SaveData SaveData::GetDefaultSaveData()
{
    SaveData save;
    save.SystemData = ::game::SystemData();
    save.PlayerData = ::game::PlayerData(1000, 100, 1, 0, 100.0f, 20.0f, 100.0f, 100.0f);
    save.GameEnum = 0;
    // Must follow the assignment of PlayerData above, which replaces the whole record.
    save.PlayerData.NowRank = RollNowRank();
    // The list is five rows longer than the player's position: rank 150000 gives 150005 rows.
    save.totalRank = save.PlayerData.NowRank + 5;
    save.CurrentStage = save.StageMission = save.SingleStage = 1;
    save.ZombieStage = save.TeamStage = save.SurvivalStage = 1;
    save.RankLevel = 1;
    // "2" and four digits give 20000 to 29999.
    save.RankLevelCount = std::stoi("2" + RandomDigits(4));
    save.IsUnRevievedFreeWeapon = true;
    save.IsFreePrizeDraw = true;
    save.RankBestLevel = 1;
    save.StreakCount = -1;
    save.MatchLevel = 1;
    save.nowCountry = "";
    save.FightEnemyAccurate = 1.0f;
    save.RateShowInterval = 4;
    save.ShowRateLevel = 3;
    return save;
}

void SaveData::RaisePlayerLevelToRank() { PlayerData.PlayerLevel = std::max(PlayerData.PlayerLevel, RankLevel); }

}  // namespace game
