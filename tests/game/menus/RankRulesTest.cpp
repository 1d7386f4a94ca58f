/*
 * Checks the rank arithmetic and the gun wear display without opening a menu. Most tests are
 * tables: each row holds the inputs and the expected result, and one short body runs them all. The
 * rank tests work on a fresh save that the rule changes in place, so they check the fields of the
 * save along with what the call returns.
 */
#include "game/framework/save/SaveData.h"
#include "game/menus/progression/GunWearLook.h"
#include "game/menus/progression/RankRules.h"

#include <gtest/gtest.h>

namespace {
using game::RankRules::ApplyRankPoints;

// The place is totalRank less the stars' share of it, stars * totalRank / 15000. For 6000 places
// and 25 stars that is 6000 - 10 = 5990; no stars give the last place and 15000 stars give 0. An
// empty board gives 0 whatever the stars.
struct WorldRankCase
{
    int totalRank;
    int stars;
    int expected;
};
class WorldRankTest : public testing::TestWithParam<WorldRankCase>
{};
TEST_P(WorldRankTest, PlacesTheStarsOnTheGeneratedBoard)
{
    EXPECT_EQ(game::RankRules::WorldRank(GetParam().totalRank, GetParam().stars), GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(RankRules, WorldRankTest,
                         testing::Values(WorldRankCase{15000, 0, 15000}, WorldRankCase{15000, 15000, 0},
                                         WorldRankCase{6000, 25, 5990},
                                         // two stars a place: half places round to the even neighbour
                                         WorldRankCase{7500, 1, 7500}, WorldRankCase{7500, 3, 7498},
                                         WorldRankCase{0, 10, 0}));

TEST(RankRules, StarTotalCountsSevenStarsALevelBelowTheBest)
{
    EXPECT_EQ(game::RankRules::StarTotal(0, 1), 0);
    // Two full levels below level 3 give 14 stars, and 35 points at ten a star add 3 whole ones.
    EXPECT_EQ(game::RankRules::StarTotal(35, 3), 17);
}

// The first row is the save before and the points added, the second the save expected after, the
// third the returned counts. A level takes 70 points and a star 10, so 60 + 10 completes level 4
// and leaves 0 points at level 5. The best rank compares levels before points: 35 points at level
// 4 replace 95 at level 3.
struct PointsCase
{
    int point, level, bestPoint, bestLevel, add;
    int point2, level2, bestPoint2, bestLevel2;
    int gained, before, after;
};
class ApplyPointsTest : public testing::TestWithParam<PointsCase>
{};
TEST_P(ApplyPointsTest, MovesTheLevelAndTheBestRank)
{
    const PointsCase& c = GetParam();
    game::SaveData save;
    save.RankPoint = c.point;
    save.RankLevel = c.level;
    save.RankBestPoint = c.bestPoint;
    save.RankBestLevel = c.bestLevel;
    const auto applied = ApplyRankPoints(save, c.add);
    EXPECT_EQ(save.RankPoint, c.point2);
    EXPECT_EQ(save.RankLevel, c.level2);
    EXPECT_EQ(save.RankBestPoint, c.bestPoint2);
    EXPECT_EQ(save.RankBestLevel, c.bestLevel2);
    EXPECT_EQ(applied.levelsGained, c.gained);
    EXPECT_EQ(applied.starsBefore, c.before);
    EXPECT_EQ(applied.starsAfter, c.after);
}
INSTANTIATE_TEST_SUITE_P(
    RankRules, ApplyPointsTest,
    testing::Values(PointsCase{60, 4, 60, 4, 10, 0, 5, 0, 5, 1, 6, 0},    // a level completes; the best follows
                    PointsCase{20, 4, 20, 4, 10, 30, 4, 30, 4, 0, 2, 3},  // one more star
                    PointsCase{60, 2, 10, 5, 10, 0, 3, 10, 5, 1, 6, 0},   // below the best: the best stays
                    PointsCase{5, 2, 5, 2, -10, 0, 2, 5, 2, 0, 0, 0},     // never below 0 points
                    // points from another rule (100 a level) still light at most seven stars
                    PointsCase{95, 3, 95, 3, 10, 35, 4, 35, 4, 1, 7, 3}));

// Both rank rules raise the player's level, which the level pass follows, with the rank level; a higher level set
// by hand is kept, and points that complete no level leave it.
TEST(RankRules, ALevelUpRaisesThePlayersLevelUnderEitherRule)
{
    // Under the home rule 60 + 10 completes a level, and the player's level becomes the larger of
    // itself and the new rank level: 1 with rank 10 jumps to 10, 12 with rank 5 stays. The team
    // rule needs 100 points, so 95 + 10 lifts level 3 to 4, while level 15 is past its last
    // level-up and stays.
    struct Case
    {
        const char* what;
        bool teamRule;
        int playerLevel, rankLevel, point, add;
        int expected;
    };
    const Case cases[] = {
        {"home tab level-up", false, 4, 4, 60, 10, 5},
        {"home tab, no level-up", false, 4, 4, 20, 10, 4},
        {"home tab, level behind the rank", false, 1, 9, 60, 10, 10},
        {"home tab, level set above the rank", false, 12, 4, 60, 10, 12},
        {"team lobby level-up", true, 3, 3, 95, 10, 4},
        {"team lobby above its last level-up", true, 15, 15, 95, 10, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::SaveData save;
        save.PlayerData.PlayerLevel = c.playerLevel;
        save.RankLevel = c.rankLevel;
        save.RankPoint = c.point;
        if (c.teamRule)
            game::RankRules::TeamRank::ApplyPendingPoints(save, c.add);
        else
            ApplyRankPoints(save, c.add);
        EXPECT_EQ(save.PlayerData.PlayerLevel, c.expected);
    }
}

// The percentage is 10 - wastage, and the word turns from COLD to HOT once it drops below zero.
// The colour turns red one step earlier, at exactly 10. The arrow's alpha is (wastage - 10) / 50
// and not below 0, so 35 gives 0.5 and 60 gives full strength.
struct WearCase
{
    int wastage;
    const char* text;
    engine::Color textColor;
    float arrowAlpha;
};
class WearLookTest : public testing::TestWithParam<WearCase>
{};
TEST_P(WearLookTest, ReadsCoolOrHot)
{
    const game::GunWearLook look = game::GunWearLook::Of(GetParam().wastage);
    EXPECT_EQ(look.text, GetParam().text);
    EXPECT_EQ(look.textColor, GetParam().textColor);
    EXPECT_FLOAT_EQ(look.arrowColor.a, GetParam().arrowAlpha);
}
INSTANTIATE_TEST_SUITE_P(GunWearLook, WearLookTest,
                         testing::Values(WearCase{0, "COLD (+10%)", engine::Color::Green(), 0.0f},
                                         WearCase{10, "COLD (+0%)", engine::Color::Red(), 0.0f},
                                         WearCase{11, "HOT (-1%)", engine::Color::Red(), 0.02f},
                                         WearCase{35, "HOT (-25%)", engine::Color::Red(), 0.5f},
                                         WearCase{60, "HOT (-50%)", engine::Color::Red(), 1.0f}));

// direct is the step, +1 or -1, and skip is the index held by the other gun, which the result must
// not be. Landing on it takes one more step the same way, and both steps wrap: from 2 of 3 with
// skip 0, a step forward reaches 3, wraps to 0 and moves on to 1.
struct PickerCase
{
    int index, skip, count, direct, expected;
};
class PickerTest : public testing::TestWithParam<PickerCase>
{};
TEST_P(PickerTest, StepsPastTheOtherGunAndWraps)
{
    const PickerCase& c = GetParam();
    EXPECT_EQ(game::StepPicker(c.index, c.skip, c.count, c.direct), c.expected);
}
INSTANTIATE_TEST_SUITE_P(GunWearLook, PickerTest,
                         testing::Values(PickerCase{0, 1, 2, 1, 0},     // two guns: nothing moves
                                         PickerCase{0, 1, 3, 1, 2},     // skips the sub gun
                                         PickerCase{2, 1, 3, -1, 0},    // the same backwards
                                         PickerCase{2, 0, 3, 1, 1},     // wraps past the end onto the skip
                                         PickerCase{0, 2, 3, -1, 1}));  // wraps below 0 onto the skip
}  // namespace
