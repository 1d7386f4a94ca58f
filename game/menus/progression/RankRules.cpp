#include "game/menus/progression/RankRules.h"

#include "engine/core/Mathf.h"
#include "game/framework/save/SaveData.h"

#include <algorithm>

namespace game::RankRules {

int StarsOf(int rankPoint) { return std::clamp(rankPoint / PointsPerStar, 0, StarsPerLevel); }

int StarTotal(int rankBestPoint, int rankBestLevel)
{
    return rankBestPoint / PointsPerStar + StarsPerLevel * rankBestLevel - StarsPerLevel;
}

int WorldRank(int totalRank, int starTotal)
{
    if (totalRank <= 0) return 0;
    const float starsPerPlace = 15000.0f / static_cast<float>(totalRank);
    return totalRank - engine::Mathf::RoundToInt(static_cast<float>(starTotal) / starsPerPlace);
}

PointsApplied ApplyRankPoints(SaveData& save, int addPoints)
{
    PointsApplied applied;
    const int levelBefore = save.RankLevel;
    applied.starsBefore = StarsOf(save.RankPoint);
    save.RankPoint += addPoints;
    if (save.RankPoint >= PointsPerLevel) {
        save.RankLevel += 1;
        save.RankPoint -= PointsPerLevel;
    } else if (save.RankPoint < 0) {
        save.RankPoint = 0;
    }
    applied.levelsGained = save.RankLevel - levelBefore;
    applied.starsAfter = StarsOf(save.RankPoint);
    if (save.RankBestLevel < save.RankLevel) {
        save.RankBestLevel = save.RankLevel;
        save.RankBestPoint = save.RankPoint;
    } else if (save.RankBestLevel == save.RankLevel) {
        save.RankBestPoint = std::max(save.RankBestPoint, save.RankPoint);
    }
    return applied;
}

}  // namespace game::RankRules
