/*
 * Holds the rank arithmetic as free functions: some turn points into stars, places, power and
 * icons, others change the save's level and points. Both ways of applying points share LevelUpOnce
 * but pass their own level size, and report the stars before and after.
 */
#include "game/menus/progression/RankRules.h"

#include "engine/core/Mathf.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>

namespace game::RankRules {

namespace {
// One level at most, and never below 0 points.
void LevelUpOnce(SaveData& save, int pointsPerLevel)
{
    // Surplus points stay on the new level: 150 points at 70 a level become one level and 80
    // points.
    if (save.RankPoint >= pointsPerLevel) {
        save.RankLevel += 1;
        save.RankPoint -= pointsPerLevel;
        save.RaisePlayerLevelToRank();
    } else if (save.RankPoint < 0) {
        save.RankPoint = 0;
    }
}
}  // namespace

int StarsOf(int rankPoint) { return std::clamp(rankPoint / PointsPerStar, 0, StarsPerLevel); }

// Levels count from 1, so one level's stars come off again: level 3 with 25 points gives 2 + 21 -
// 7 = 16.
int StarTotal(int rankBestPoint, int rankBestLevel)
{
    return rankBestPoint / PointsPerStar + StarsPerLevel * rankBestLevel - StarsPerLevel;
}

int WorldRank(int totalRank, int starTotal)
{
    if (totalRank <= 0) return 0;
    const float starsPerPlace = 15000.0f / static_cast<float>(totalRank);
    // With 5000 places a place costs 3 stars, so 16 stars climb 5 places to 4995.
    return totalRank - engine::Mathf::RoundToInt(static_cast<float>(starTotal) / starsPerPlace);
}

int RowPower(int row, int totalRank)
{
    if (totalRank <= 0) return 0;
    return engine::Mathf::RoundToInt(15000.0f / static_cast<float>(totalRank) * static_cast<float>(row));
}

// Power 6 gives icon 1, 7 gives icon 2, and 210 reaches the top icon 31.
int RankIconOfPower(int power) { return power <= 216 ? std::min(power / 7 + 1, 31) : 31; }

PointsApplied ApplyRankPoints(SaveData& save, int addPoints)
{
    PointsApplied applied;
    const int levelBefore = save.RankLevel;
    applied.starsBefore = StarsOf(save.RankPoint);
    save.RankPoint += addPoints;
    LevelUpOnce(save, PointsPerLevel);
    applied.levelsGained = save.RankLevel - levelBefore;
    applied.starsAfter = StarsOf(save.RankPoint);
    // Runs after the level-up, so the best rank is compared with the final level and points.
    UpdateBestRank(save);
    return applied;
}

void UpdateBestRank(SaveData& save)
{
    if (save.RankBestLevel < save.RankLevel) {
        save.RankBestLevel = save.RankLevel;
        // A new best level replaces the points even with a lower number, since points restart with
        // the level.
        save.RankBestPoint = save.RankPoint;
    } else if (save.RankBestLevel == save.RankLevel) {
        save.RankBestPoint = std::max(save.RankBestPoint, save.RankPoint);
    }
}

namespace TeamRank {

// Ten stars here, as the constant of this namespace hides the outer seven.
int StarsOf(int rankPoint) { return std::clamp(rankPoint / PointsPerStar, 0, StarsPerLevel); }

Applied ApplyPendingPoints(SaveData& save, int pending)
{
    Applied applied;
    const int levelBefore = save.RankLevel;
    applied.starsBefore = save.RankPoint / PointsPerStar;
    applied.bonus = std::clamp(save.StreakCount, 0, 2);
    // With 85 points, a streak of 3 and 10 pending, the bonus is capped at 2 stars: 85 + 20 + 10 =
    // 115, one level up and 15 points left.
    save.RankPoint += applied.bonus * PointsPerStar + pending;
    if (save.RankLevel <= LastLevelUpFrom) LevelUpOnce(save, PointsPerLevel);
    applied.levelsGained = save.RankLevel - levelBefore;
    applied.starsAfter = save.RankPoint / PointsPerStar;
    return applied;
}

}  // namespace TeamRank

}  // namespace game::RankRules
