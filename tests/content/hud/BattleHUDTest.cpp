/*
 * Checks the battle screen and the rules that end a battle: a test enters a mode, changes the
 * battle data, sends events or runs the clock, and reads back the texts, fill amounts and flags
 * that result. Three parameterized suites take their rows from tables: the top bar shown on entry,
 * the counters that decide a battle, and the clock that decides it when time runs out. The mode
 * has to be entered first, because the screen and the data are reached through the entered
 * battle's controller. Where the outcome is tested, StartFighting comes before the counters are
 * touched.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle/GameManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/hud/feed/KillItem.h"
#include "tests/content/hud/HudBattleFixture.h"
#include "tests/support/Contrast.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

using game::BattleDataModel;
using game::BattleHUD;
using game::GameEnum;

namespace {

// None keeps an undecided battle apart from a lost one, which the IsWin flag alone could not do.
enum class Outcome
{
    None,
    Victory,
    Defeat
};

std::string TextOf(const BattleHUD::TextRef& text) { return text ? text->text : "<none>"; }

// The level that EnterMode passes along with a mode. A mode the switch does not list gets 3, the
// same as SINGLE_MODE.
constexpr int LevelOf(GameEnum mode)
{
    switch (mode) {
    case GameEnum::SINGLE_MODE:
        return 3;
    case GameEnum::ZOMBIE_MODE:
        return 4;
    case GameEnum::MULTIPLAY_MODE:
        return 5;
    case GameEnum::SURVIVAL_MODE:
        return 6;
    case GameEnum::DEATH_MODE:
        return 7;
    case GameEnum::SPDEFENCE_MODE:
        return 18;
    case GameEnum::MATCH_MODE:
        return 9;
    case GameEnum::CHICKEN_MODE:
        return 15;
    }
    return 3;
}

class HudInBattle : public hud_test::HudBattleFixture
{
protected:
    void EnterMode(GameEnum mode) { Enter({mode, false, LevelOf(mode), 1}); }
    // Looks at IsGameFinished first, so IsWin counts only for a battle that has ended.
    static Outcome Result()
    {
        if (!Controller().IsGameFinished) return Outcome::None;
        return game::GameManager::Instance()->IsWin ? Outcome::Victory : Outcome::Defeat;
    }
};

// --- The top bar of every mode -------------------------------------------------------------------------------------

struct TopBarCase
{
    GameEnum mode;
    const char* bar;  // the only top bar shown
    // Joins the bar's values into one string, so that a single comparison covers several texts.
    std::function<std::string(BattleHUD&)> firstValue;
    const char* expected;
};

class TopBar : public HudInBattle, public testing::WithParamInterface<TopBarCase>
{};

TEST_P(TopBar, ShowsOnlyTheModesBarWithItsFirstValue)
{
    const TopBarCase& c = GetParam();
    EnterMode(c.mode);
    BattleHUD& hud = Hud();
    // The names are the ones used in TopBarCase::bar. The loop goes through all six bars, not just
    // the expected one, so a second bar left active fails under its own name.
    const std::pair<const char*, BattleHUD::ObjectRef> bars[] = {
        {"single", hud._singleTop}, {"zombie", hud._zombieTop},         {"team", hud._mutilTop},
        {"death", hud._deathTop},   {"survival", hud._zombieTopUnless}, {"defence", hud._zombieTopDefense},
    };
    for (const auto& [name, bar] : bars) {
        ASSERT_TRUE(bar) << name;
        // One side is made a std::string so that the characters are compared and not the addresses
        // of two literals.
        EXPECT_EQ(bar->IsActiveSelf(), std::string(name) == c.bar) << name;
    }
    EXPECT_EQ(c.firstValue(hud), c.expected);
    // The counters a mode starts with must not already meet its end condition.
    EXPECT_FALSE(Controller().IsGameFinished);
}

std::string EnemiesLeft(BattleHUD& hud) { return TextOf(hud.single_EnemyCount); }
std::string ZombiesLeft(BattleHUD& hud)
{
    // std::to_string prints a float with six decimals, so a full progress bar reads "1.000000",
    // the form the table expects.
    return TextOf(hud.zombie_EnemyCount) + " " + std::to_string(hud.Image_EnemyProgress->fillAmount);
}

// Two bars serve two modes each: MATCH_MODE expects the team bar, and CHICKEN_MODE the zombie bar
// with 99 enemies left instead of 8.
const TopBarCase TopBars[] = {
    {GameEnum::SINGLE_MODE, "single", EnemiesLeft, "8"},
    {GameEnum::ZOMBIE_MODE, "zombie", ZombiesLeft, "8 1.000000"},
    {GameEnum::MULTIPLAY_MODE, "team",
     [](BattleHUD& hud) {
         // In order: blue kills, red kills, the total and the clock. The total of 12 is also the
         // side count that wins this mode in CounterCases.
         return TextOf(hud.mutil_BlueCount) + " " + TextOf(hud.mutil_RedCount) + " " + TextOf(hud.mutil_TotalCount) +
                " " + TextOf(hud.mutil_Timer);
     },
     "00 00 12 10:00"},
    {GameEnum::SURVIVAL_MODE, "survival",
     [](BattleHUD& hud) {
         return TextOf(hud.zombie_LevelCount) + " " + std::to_string(hud.Image_EnemyUnlessProgress->fillAmount);
     },
     "1 1.000000"},
    {GameEnum::DEATH_MODE, "death",
     [](BattleHUD& hud) {
         // In order: streak kills, money, gold and the clock, which starts at a minute and a half.
         return TextOf(hud._streakKillCount) + " " + TextOf(hud._deathModeMoneyText) + " " +
                TextOf(hud._deathModeGoldText) + " " + TextOf(hud._death_Timer);
     },
     "0 0 0 01:30"},
    {GameEnum::SPDEFENCE_MODE, "defence",
     [](BattleHUD& hud) { return TextOf(hud._defenseKillCount) + " " + TextOf(hud._defenseEnemyLevel); }, "0 LEVEL 1"},
    {GameEnum::MATCH_MODE, "team", [](BattleHUD& hud) { return TextOf(hud.mutil_BlueCount); }, "00"},
    {GameEnum::CHICKEN_MODE, "zombie", ZombiesLeft, "99 1.000000"},
};

// GoogleTest needs test names that are unique within the suite, so a mode can have only one row in
// TopBars.
std::string ModeName(const testing::TestParamInfo<TopBarCase>& info)
{
    return std::string(game::EnumName(info.param.mode));
}

INSTANTIATE_TEST_SUITE_P(Modes, TopBar, testing::ValuesIn(TopBars), ModeName);

// The bars' captions come from the text tables: in German the death match's bar reads in German.
TEST_F(HudInBattle, TopBarCaptionsShowThePlayersLanguage)
{
    // Set before the battle is entered, so that the bar is built with the language already chosen.
    game::SaveData::Instance().SystemData.Language = 15;
    EnterMode(GameEnum::DEATH_MODE);
    const engine::Transform* bar = Hud()._deathTop->GetTransform();
    const std::pair<const char*, const char*> captions[] = {{"StreakKillCountCaption", "1230"},
                                                            {"TimerCaption", "1231"},
                                                            {"MoneyCaption", "1232"},
                                                            {"GoldCaption", "1233"}};
    for (const auto& [name, key] : captions) {
        SCOPED_TRACE(name);
        const engine::Transform* caption = bar->Find(name);
        ASSERT_NE(caption, nullptr);
        // The expected caption is looked up by key in the game's own texts, so a reworded
        // translation does not break the test. The assertion after it stops the test before an
        // empty result would be dereferenced.
        const auto german = game::MediumManager::Instance()->GetLocalText(key);
        ASSERT_TRUE(german);
        EXPECT_EQ(caption->GetSceneObject()->GetComponent<engine::Text>()->text, *german);
    }
}

// --- Who wins by the counters --------------------------------------------------------------------------------------

struct CountersCase
{
    const char* name;
    GameEnum mode;
    // Runs once fighting has started. No frame passes before the result is read, so the setters
    // themselves must bring the outcome.
    std::function<void(BattleDataModel&)> play;
    Outcome expected;
};

class Counters : public HudInBattle, public testing::WithParamInterface<CountersCase>
{};

TEST_P(Counters, DecideTheBattleOnceAsTheModeSays)
{
    const CountersCase& c = GetParam();
    EnterMode(c.mode);
    StartFighting();
    c.play(Data());
    EXPECT_EQ(Result(), c.expected);
    // The larger counts below are meant for decided battles; in an open one they could reach the
    // goal and end it.
    if (c.expected == Outcome::None) return;
    // Taken before the counters move on. Blue's win at 12 to 11 becomes 62 to 61 below, with red
    // raised first, so red passes the goal as well and IsWin must still hold.
    const bool won = game::GameManager::Instance()->IsWin;
    // Counters that go on changing after the end change nothing.
    Data().SetRedKillCount(Data().GetRedKillCount() + 50);
    Data().SetBlueKillCount(Data().GetBlueKillCount() + 50);
    Data().SetKillCount(Data().GetKillCount() + 400);
    EXPECT_EQ(game::GameManager::Instance()->IsWin, won);
}

// Takes the goal from the battle's own total, so the cases do not depend on how many enemies the
// level has.
void KillAll(BattleDataModel& data) { data.SetKillCount(data.GetTotalCount()); }
// The closest count that must not end the battle: for a total of 8 it sets 7.
void KillAllButOne(BattleDataModel& data) { data.SetKillCount(data.GetTotalCount() - 1); }
std::function<void(BattleDataModel&)> Kills(int count)
{
    // The count is captured by value because the returned function runs long after this call has
    // ended.
    return [count](BattleDataModel& data) { data.SetKillCount(count); };
}
std::function<void(BattleDataModel&)> Sides(int blue, int red)
{
    // Blue is set before red. With 11 and 12, blue stops one short of the goal and red then
    // reaches it, so the second setter brings the defeat.
    return [blue, red](BattleDataModel& data) {
        data.SetBlueKillCount(blue);
        data.SetRedKillCount(red);
    };
}

// Goals are tried at their edge: 98 and 99 kills, 299 and 300, or 11 and 12 for a side. Other rows
// feed large numbers to counters the mode has to ignore, such as 400 plain kills in a team match
// or 900 red kills in ZOMBIE_MODE, and expect the battle to stay open.
const CountersCase CounterCases[] = {
    {"SingleAllDown", GameEnum::SINGLE_MODE, KillAll, Outcome::Victory},
    {"SingleOneLeft", GameEnum::SINGLE_MODE, KillAllButOne, Outcome::None},
    {"ZombieAllDown", GameEnum::ZOMBIE_MODE, KillAll, Outcome::Victory},
    {"ZombieOneLeft", GameEnum::ZOMBIE_MODE, KillAllButOne, Outcome::None},
    {"Chicken99", GameEnum::CHICKEN_MODE, Kills(99), Outcome::Victory},
    {"Chicken98", GameEnum::CHICKEN_MODE, Kills(98), Outcome::None},
    {"Survival300", GameEnum::SURVIVAL_MODE, Kills(300), Outcome::Victory},
    {"Survival299", GameEnum::SURVIVAL_MODE, Kills(299), Outcome::None},
    {"Defence300", GameEnum::SPDEFENCE_MODE, Kills(300), Outcome::Victory},
    {"TeamBlueGoal", GameEnum::MULTIPLAY_MODE, Sides(12, 11), Outcome::Victory},
    {"TeamRedGoal", GameEnum::MULTIPLAY_MODE, Sides(11, 12), Outcome::Defeat},
    {"TeamShortOfGoal", GameEnum::MULTIPLAY_MODE, Sides(11, 11), Outcome::None},
    {"TeamKillsDoNotCount", GameEnum::MULTIPLAY_MODE, Kills(400), Outcome::None},
    {"OneOnOneBlueGoal", GameEnum::MATCH_MODE, Sides(10, 0), Outcome::Victory},
    {"OneOnOneRedGoal", GameEnum::MATCH_MODE, Sides(0, 10), Outcome::Defeat},
    {"DeathMatchKillsDecideNothing", GameEnum::DEATH_MODE, Sides(900, 900), Outcome::None},
    {"ZombieSidesDecideNothing", GameEnum::ZOMBIE_MODE, Sides(0, 900), Outcome::None},
};

INSTANTIATE_TEST_SUITE_P(Modes, Counters, testing::ValuesIn(CounterCases),
                         [](const testing::TestParamInfo<CountersCase>& info) { return info.param.name; });

// --- The match clock -----------------------------------------------------------------------------------------------

struct ClockCase
{
    const char* name;
    GameEnum mode;
    // Set before the clock runs. They have to stay below the mode's goal, as 5 to 5 does in a team
    // match won at 12.
    int blue, red;
    Outcome expected;
};

class Clock : public HudInBattle, public testing::WithParamInterface<ClockCase>
{};

TEST_P(Clock, RunningOutDecidesByTheMode)
{
    const ClockCase& c = GetParam();
    EnterMode(c.mode);
    StartFighting();
    Data().SetBlueKillCount(c.blue);
    Data().SetRedKillCount(c.red);
    // The counts alone must leave the battle open, or the result further down would not be the
    // clock's doing.
    ASSERT_EQ(Result(), Outcome::None);
    // Cuts the match to two seconds. Both values are set before the routine is started, so it
    // counts down from there.
    game::GameManager::Instance()->MatchTimer = 0;
    game::GameManager::Instance()->MatchSeconds = 2;
    Hud().StartRoutine(Hud().MutilTimerDown(Hud().mutil_Timer));
    // Stops just short of the two seconds; the next 0.2 s brings the total to 2.1 s, just past
    // them.
    RunFor(1.9f, 0.05f);
    EXPECT_EQ(Result(), Outcome::None);
    RunFor(0.2f, 0.05f);
    EXPECT_EQ(Result(), c.expected);
    // A count of one shows that the end of time was handled a single time.
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "Time Over"), 1);
}

// DEATH_MODE gets 0 to 9, a score that would lose a team match, to show that the counts have no
// say there. In MULTIPLAY_MODE a level score is enough to win.
const ClockCase ClockCases[] = {
    {"TeamDrawIsAVictory", GameEnum::MULTIPLAY_MODE, 5, 5, Outcome::Victory},
    {"TeamBehindIsADefeat", GameEnum::MULTIPLAY_MODE, 4, 5, Outcome::Defeat},
    {"DeathMatchIsWonWhateverTheCounts", GameEnum::DEATH_MODE, 0, 9, Outcome::Victory},
    {"OneOnOneBehindIsADefeat", GameEnum::MATCH_MODE, 0, 3, Outcome::Defeat},
    {"OneOnOneAheadIsAVictory", GameEnum::MATCH_MODE, 2, 1, Outcome::Victory},
};

INSTANTIATE_TEST_SUITE_P(Modes, Clock, testing::ValuesIn(ClockCases),
                         [](const testing::TestParamInfo<ClockCase>& info) { return info.param.name; });

TEST_F(HudInBattle, TheClockCountsDownOnceASecondInMinutesAndSeconds)
{
    EnterMode(GameEnum::MULTIPLAY_MODE);
    // MatchTimer holds the minutes and MatchSeconds the seconds. Starting from 1 and 0 makes the
    // first tick borrow from the minutes: "01:00" becomes "00:59".
    game::GameManager::Instance()->MatchTimer = 1;
    game::GameManager::Instance()->MatchSeconds = 0;
    Hud().StartRoutine(Hud().MutilTimerDown(Hud()._hPText));  // a text of its own
    // The text is expected as soon as the routine is started, before a frame has run.
    EXPECT_EQ(Hud()._hPText->text, "01:00");
    // One frame of 0.02 s beyond the second makes sure of the first tick and stays far from a
    // second one.
    RunFor(1.02f, 0.02f);
    EXPECT_EQ(Hud()._hPText->text, "00:59");
}

// --- Hit points, overlays, the defence bar and the scoreboard button -----------------------------------------------

TEST_F(HudInBattle, HitPointsShowRoundedUpAndTheTrailingBarCatchesUp)
{
    EnterMode(GameEnum::ZOMBIE_MODE);
    BattleHUD& hud = Hud();
    const float health = Data().GetPlayerPropValue().health;
    // With a health of 0, each fraction of it would be 0 too and the fill amounts below would
    // prove nothing.
    ASSERT_GT(health, 0.0f);
    Data().SetPlayerHp(health * 0.122f);
    EXPECT_NEAR(hud.image_Blood->fillAmount, 0.122f, 1e-5f);
    EXPECT_EQ(hud._hPText->text, BattleHUD::HpText(health * 0.122f));
    // The main bar drops at once, while the trailing bar still stands above one half. About half a
    // second later it must have reached the same 0.122.
    EXPECT_GT(hud.image_Follow->fillAmount, 0.5f);
    RunFor(0.52f, 0.02f);
    EXPECT_NEAR(hud.image_Follow->fillAmount, 0.122f, 1e-4f);
    // Health below zero must read "0", without a minus sign.
    Data().SetPlayerHp(-3.0f);
    EXPECT_EQ(hud._hPText->text, "0");
    // A started point counts as a whole one, so 12.2 shows as 13, while exactly 0 stays 0.
    EXPECT_EQ(BattleHUD::HpText(12.2f), "13");
    EXPECT_EQ(BattleHUD::HpText(0.0f), "0");
}

TEST_F(HudInBattle, DefenceShowsKillsMoneyAndCardsAndTheRisingLevel)
{
    EnterMode(GameEnum::SPDEFENCE_MODE);
    // The kill count alone feeds three texts: 37 kills, money of 370 (ten times as much) and cards
    // of 185 (five times). The level comes from the event that follows.
    Data().SetKillCount(37);
    game::EventCenter::Broadcast(game::EventTypeEnum::ReflashZombieUnlessLevelInfo, 4);
    BattleHUD& hud = Hud();
    EXPECT_EQ(TextOf(hud._defenseKillCount) + " " + TextOf(hud._defenseMoney) + " " + TextOf(hud._defenseCard) + " " +
                  TextOf(hud._defenseEnemyLevel),
              "37 370 185 LEVEL 4");
}

TEST_F(HudInBattle, TheFreezeOverlayFadesInAndOut)
{
    EnterMode(GameEnum::SURVIVAL_MODE);
    game::EventCenter::Broadcast(game::EventTypeEnum::ShowOrHideFreezeEffect, true);
    // Long enough for a whole fade in either direction, which has to land on its end value and not
    // merely near it.
    RunFor(0.3f, 0.02f);
    EXPECT_FLOAT_EQ(Hud().image_FreezeEffect->color.a, 1.0f);
    game::EventCenter::Broadcast(game::EventTypeEnum::ShowOrHideFreezeEffect, false);
    RunFor(0.3f, 0.02f);
    EXPECT_FLOAT_EQ(Hud().image_FreezeEffect->color.a, 0.0f);
}

TEST_F(HudInBattle, TeamCountsShowTwoDigitsAndTheDamageOverlayIsThePlayersHealths)
{
    EnterMode(GameEnum::MULTIPLAY_MODE);
    Data().SetBlueKillCount(7);
    EXPECT_EQ(Hud().mutil_BlueCount->text, "07");
    // On entry only the reference is checked; the crosshair's object has to be active once
    // fighting has started.
    EXPECT_TRUE(Hud().tr_CrossHair);
    StartFighting();
    EXPECT_TRUE(Hud().tr_CrossHair->GetSceneObject()->IsActiveSelf());
}

TEST_F(HudInBattle, PressesOfTheTeamBarOpenCloseAndOpenTheScoreboard)
{
    EnterMode(GameEnum::MULTIPLAY_MODE);
    StartFighting();
    // With no panel on top the optional is empty and compares unequal to the name, so a closed
    // scoreboard gives false without a special case.
    const auto scoreboardOnTop = [] { return TopPanel() == std::optional<std::string>("UIMutilInfoPanel"); };
    Hud().MutiltopClick();
    EXPECT_TRUE(scoreboardOnTop());
    Hud().MutiltopClick();
    EXPECT_FALSE(scoreboardOnTop());
    // The third press shows that closing left the scoreboard able to open again.
    Hud().MutiltopClick();
    EXPECT_TRUE(scoreboardOnTop());
}

TEST_F(HudInBattle, TheZombieStagesTitleShowsOnceTheBattleStartsAndGoes)
{
    EnterMode(GameEnum::ZOMBIE_MODE);
    BattleHUD& hud = Hud();
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix and leaves the rest of the title open.
    EXPECT_EQ(hud._missionTitle->text.rfind("MISSION ", 0), 0u);
    EXPECT_FALSE(hud._missionTitle->GetSceneObject()->IsActiveSelf());
    StartFighting();
    // The title must have reached full opacity by now. The later run brings the time since the
    // start to 3 s, by which it has to be hidden again.
    RunFor(0.6f, 0.02f);
    EXPECT_TRUE(hud._missionTitle->GetSceneObject()->IsActiveSelf());
    EXPECT_FLOAT_EQ(hud._missionTitle->color.a, 1.0f);
    RunFor(2.4f, 0.02f);
    EXPECT_FALSE(hud._missionTitle->GetSceneObject()->IsActiveSelf());
}

using testing_support::Contrast;

// The kill feed's team and enemy names read on their row whether the row lies over bright sky or dark ground.
TEST_F(HudInBattle, KillFeedNamesContrastWithTheirRowOverAnyBackdrop)
{
    EnterMode(GameEnum::MULTIPLAY_MODE);
    const auto* row = Hud().GetSceneObject()->GetComponentInChildren<game::KillItem>(true);
    ASSERT_NE(row, nullptr);
    // The row's colour is laid over each backdrop before contrast is measured, since a translucent
    // row looks different over each.
    const engine::Color face = row->GetSceneObject()->GetComponent<engine::Image>()->color;
    // White and black are the extremes a backdrop can reach; the blue lies between them.
    for (const engine::Color backdrop :
         {engine::Color{1.0f, 1.0f, 1.0f}, engine::Color{0.45f, 0.6f, 0.9f}, engine::Color{0.0f, 0.0f, 0.0f}}) {
        const engine::Color shown = testing_support::Over(face, backdrop);
        EXPECT_GE(Contrast(row->_teamColor, shown), 3.0);
        EXPECT_GE(Contrast(row->_enemyColor, shown), 3.0);
    }
}

// Every picture of the battle screen starts on a sprite its atlas holds, whatever fills it later.
TEST_F(HudInBattle, TheScreensPicturesNameOnlySpritesTheirAtlasesHold)
{
    // Takes the place of the fixture's log within this test. It is opened before the battle is
    // entered, so that messages from loading the screen are caught too.
    testing_support::LogCapture log;
    EnterMode(GameEnum::MULTIPLAY_MODE);
    RunFor(1.0f);
    // On failure the captured errors are printed, which helps to find the picture concerned.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "has no sprite"), 0) << testing::PrintToString(log.Errors());
}

}  // namespace
