#pragma once

namespace game {

class SaveData;

// The rank arithmetic the home tab and the menu frame share: seven stars of ten points make a level.
namespace RankRules {

constexpr int PointsPerStar = 10;
constexpr int StarsPerLevel = 7;
constexpr int PointsPerLevel = PointsPerStar * StarsPerLevel;

// The stars lit on a level with these points, never more than the level has.
int StarsOf(int rankPoint);
// The player's stars at the best rank reached: the power and the leaderboard position.
int StarTotal(int rankBestPoint, int rankBestLevel);
// The position on a generated leaderboard of `totalRank` players; a board of no rows shows 0.
int WorldRank(int totalRank, int starTotal);

// The power of row `row` of the generated leaderboard (0 at the last place, about 15000 at the top).
int RowPower(int row, int totalRank);
// The rank icon a leaderboard power shows: one icon per seven, the highest from 210 up.
int RankIconOfPower(int power);

// What applying a battle's pending points changed.
struct PointsApplied
{
    int levelsGained = 0;
    int starsBefore = 0;
    int starsAfter = 0;
};
// Adds the points to the current level (one level-up at most, never below 0 points) and moves the best rank.
// A level-up raises the player's level with it (SaveData::RaisePlayerLevelToRank), under both rules.
PointsApplied ApplyRankPoints(SaveData& save, int addPoints);
// Raises the best rank to the current one when it is higher, or the best points on the same level.
void UpdateBestRank(SaveData& save);

// The team lobby's own rule for points still pending when it opens: ten stars of ten points a level, level-ups
// only up to level 15 (points pile up above), and up to two stars of winning-streak bonus.
namespace TeamRank {
constexpr int PointsPerLevel = 100;
constexpr int StarsPerLevel = 10;
constexpr int LastLevelUpFrom = 14;

// The stars lit on the lobby's row, never more than it has.
int StarsOf(int rankPoint);

struct Applied
{
    int bonus = 0;  // streak stars added
    int levelsGained = 0;
    int starsBefore = 0;  // unclamped: points / 10
    int starsAfter = 0;
};
Applied ApplyPendingPoints(SaveData& save, int pending);
}  // namespace TeamRank

}  // namespace RankRules
}  // namespace game
