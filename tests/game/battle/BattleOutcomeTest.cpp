/*
 * Checks how the counters and the clock decide a battle in each group of modes. Every row of the
 * table becomes one test, which fills a fresh data model and compares the answer of
 * BattleOutcome::Check with the expected result.
 */
#include "game/battle/BattleOutcome.h"

#include "game/battle/BattleDataModel.h"

#include <gtest/gtest.h>

using game::BattleOutcome;
using game::GameEnum;
using Result = BattleOutcome::Result;

namespace {

// A count of -1 is the model's own start value, used where a row's mode has no stage set up.
struct OutcomeCase
{
    const char* name;
    GameEnum mode;
    int total, kills, blue, red;
    bool clockOver;
    Result expected;
};

// Passed to Check as the kill goal, which settles the team and one-on-one rows; stage rows compare
// kills with the total instead. Equal counts of -1 decide nothing, and 299 of 300 stays open even
// with the clock over. When time runs out a level score wins (5 to 5) and one kill behind loses (4
// to 5). A death match ignores the goal, so 30 to 40 runs on, and at the clock even 0 to 40 is a
// victory.
constexpr int Goal = 12;

// clang-format off
constexpr OutcomeCase Cases[] = {
    {"StageNotSetUp",         GameEnum::SINGLE_MODE,    -1, -1, 0, 0, false, Result::None},
    {"StageShort",            GameEnum::ZOMBIE_MODE,     8,  7, 0, 0, false, Result::None},
    {"StageReached",          GameEnum::ZOMBIE_MODE,     8,  8, 0, 0, false, Result::Victory},
    {"RoyaleReached",         GameEnum::CHICKEN_MODE,   99, 99, 0, 0, false, Result::Victory},
    {"SurvivalShort",         GameEnum::SURVIVAL_MODE,  300, 299, 0, 0, true, Result::None},
    {"DefenceReached",        GameEnum::SPDEFENCE_MODE, 300, 300, 0, 0, false, Result::Victory},
    {"TeamBlueGoal",          GameEnum::MULTIPLAY_MODE, -1, -1, Goal, 3, false, Result::Victory},
    {"TeamRedGoal",           GameEnum::MULTIPLAY_MODE, -1, -1, 3, Goal, false, Result::Defeat},
    {"TeamClockLevel",        GameEnum::MULTIPLAY_MODE, -1, -1, 5, 5, true, Result::Victory},
    {"TeamClockBehind",       GameEnum::MULTIPLAY_MODE, -1, -1, 4, 5, true, Result::Defeat},
    {"TeamRunning",           GameEnum::MULTIPLAY_MODE, -1, -1, 11, 11, false, Result::None},
    {"DeathMatchRunning",     GameEnum::DEATH_MODE,     -1, -1, 30, 40, false, Result::None},
    {"DeathMatchClock",       GameEnum::DEATH_MODE,     -1, -1, 0, 40, true, Result::Victory},
    {"OneOnOneWon",           GameEnum::MATCH_MODE,     -1, -1, Goal, 0, true, Result::Victory},
    {"OneOnOneLost",          GameEnum::MATCH_MODE,     -1, -1, 0, Goal, false, Result::Defeat},
    {"OneOnOneClockBehind",   GameEnum::MATCH_MODE,     -1, -1, 1, 2, true, Result::Defeat},
    {"OneOnOneClockLevel",    GameEnum::MATCH_MODE,     -1, -1, 2, 2, true, Result::Victory},
    {"OneOnOneRunning",       GameEnum::MATCH_MODE,     -1, -1, 3, 1, false, Result::None},
};
// clang-format on

class BattleOutcomeTest : public testing::TestWithParam<OutcomeCase>
{};

}  // namespace

TEST_P(BattleOutcomeTest, TheCountersAndClockDecideAsTheModeSays)
{
    // All four counters are set whatever the mode, so a row also shows that the counters its mode
    // does not use leave the result alone.
    const OutcomeCase& c = GetParam();
    game::BattleDataModel data;
    data.SetTotalCount(c.total);
    data.SetKillCount(c.kills);
    data.SetBlueKillCount(c.blue);
    data.SetRedKillCount(c.red);
    EXPECT_EQ(BattleOutcome::Check(c.mode, data, Goal, c.clockOver), c.expected);
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Modes, BattleOutcomeTest, testing::ValuesIn(Cases),
                         [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });
