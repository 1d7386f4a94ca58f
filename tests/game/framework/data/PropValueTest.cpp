/*
 * Checks the small value types that hold player, gun and skill figures: their zero defaults, their
 * sum field by field and their log text. It also pins the number of cards an upgrade costs at two
 * levels each for guns and skills.
 */
#include "game/framework/data/GunPropValue.h"
#include "game/framework/data/PlayerPropValue.h"
#include "game/framework/data/SkillPropRange.h"
#include "game/framework/data/SkillPropValue.h"
#include "game/framework/data/WeaponPropRange.h"

#include <gtest/gtest.h>

namespace {

TEST(PropValue, DefaultValuesAreAllZero)
{
    EXPECT_EQ(game::PlayerPropValue{}, (game::PlayerPropValue{0, 0, 0, 0}));
    EXPECT_EQ(game::GunPropValue{}, (game::GunPropValue{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game::SkillPropValue{}, (game::SkillPropValue{0, 0, 0, 0}));
}

TEST(PropValue, AdditionAddsEveryFieldIncludingTheUnshownOnes)
{
    // The last two gun fields do not appear in ToString, so the comparison of whole values is what
    // covers their sums.
    const game::GunPropValue sum =
        game::GunPropValue{10.5f, 30, 5, 20, 0.1f, 1.5f} + game::GunPropValue{2.0f, 6, 1, 2, 0.05f, 0.25f};
    EXPECT_EQ(sum, (game::GunPropValue{12.5f, 36, 6, 22, 0.15f, 1.75f}));
    EXPECT_EQ((game::PlayerPropValue{100, 20, 100, 100} + game::PlayerPropValue{50, 5, 10, 1}),
              (game::PlayerPropValue{150, 25, 110, 101}));
}

TEST(PropValue, TextsForTheLog)
{
    EXPECT_EQ((game::PlayerPropValue{2500, 90, 150.5f, 2000}.ToString()),
              "Health:2500 Defence:90 MoveSpeed:150.5 Damage:2000");
    // The last two values, 0.1067 and 0.7, have no place in the text.
    EXPECT_EQ((game::GunPropValue{282, 32, 16.8f, 32.4f, 0.1067f, 0.7f}.ToString()),
              "Firepower:282 Ammunition:32 CriticalStrike:16.8 Accuracy:32.4");
    EXPECT_EQ((game::SkillPropValue{300, 10, 0, 2.5f}.ToString()), "Damage:300 CD:10 Duration:0 Range:2.5");
}

// Guns count levels from 0, skills from 1: the two costs differ by one step at the same level.
TEST(PropRange, UpgradeCardCosts)
{
    // From level 0 to 7 the gun cost rises by 35, on average 5 a level; from level 1 to 7 the
    // skill cost rises by 60, on average 10 a level.
    const game::WeaponPropRange gun;
    EXPECT_EQ(gun.UpgradeCards(0), 10);
    EXPECT_EQ(gun.UpgradeCards(7), 45);
    const game::SkillPropRange skill;
    EXPECT_EQ(skill.UpgradeCards(1), 10);
    EXPECT_EQ(skill.UpgradeCards(7), 70);
}

}  // namespace
