/*
 * Checks a preference store that keeps typed values in memory and writes them to a JSON file on
 * Save(). Most checks open a second store on the same path, which stands for a restart and shows
 * what really reached the disk. The others follow the unsaved-changes flag and the handling of bad
 * files, bad numbers and failed writes. Each test works in its own TempFolder, so no file carries
 * over between them.
 */
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>

#include <optional>

namespace {
using engine::PlayerPrefs;
using platform_tests::TempFolder;

TEST(PlayerPrefs, ValuesSurviveARestart)
{
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    {
        // The inner scope destroys the writing store before the file is read again.
        PlayerPrefs prefs(file);
        prefs.SetString("Shadows", "High");
        prefs.SetString("Name", "玩家");
        prefs.SetInt("FirstRun", 1);
        prefs.SetFloat("aimingSpeed", 0.1f);
        prefs.SetFloat("bestTime", 3.0f);
        ASSERT_TRUE(prefs.Save());
    }
    const PlayerPrefs reread(file);
    EXPECT_EQ(reread.GetString("Shadows"), "High");
    EXPECT_EQ(reread.GetString("Name"), "玩家");
    EXPECT_EQ(reread.GetInt("FirstRun"), 1);
    EXPECT_EQ(reread.GetFloat("aimingSpeed"), 0.1f);  // exact: the float survives its text form
    EXPECT_EQ(reread.GetFloat("bestTime"), 3.0f);     // a whole float stays a float, not an int
    // Loading values from the file does not count as changing them.
    EXPECT_FALSE(reread.HasUnsavedChanges());
}

TEST(PlayerPrefs, UnsavedChangesAreLostOnRestart)
{
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    {
        PlayerPrefs prefs(file);
        prefs.SetInt("FirstRun", 1);
        ASSERT_TRUE(prefs.Save());
        // Changed after the save and then dropped with the store: destruction does not write, so
        // the file still holds 1, not 2.
        prefs.SetInt("FirstRun", 2);
        prefs.DeleteKey("Absent");
    }
    EXPECT_EQ(PlayerPrefs(file).GetInt("FirstRun"), 1);
}

TEST(PlayerPrefs, AKeyReadAsAnotherTypeGivesTheFallback)
{
    TempFolder folder;
    PlayerPrefs prefs(folder / "PlayerPrefs.json");
    prefs.SetString("FPS", "60");
    prefs.SetInt("ScreenShotNumber", 10);
    // Types are not converted. The text "60" is not parsed as a number, so GetInt gives -1.
    EXPECT_EQ(prefs.GetInt("FPS", -1), -1);
    EXPECT_EQ(prefs.GetString("ScreenShotNumber", "none"), "none");
    // Even an int is not widened: the stored 10 reads as the fallback 0.5, unlike Settings, where
    // GetFloat accepts an integer.
    EXPECT_EQ(prefs.GetFloat("ScreenShotNumber", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("Absent", "fallback"), "fallback");

    // Setting another type replaces the key's type.
    prefs.SetInt("FPS", 30);
    EXPECT_EQ(prefs.GetInt("FPS"), 30);
    EXPECT_EQ(prefs.GetString("FPS", "none"), "none");
}

TEST(PlayerPrefs, DeletingAndSettingTheSameValueTrackChanges)
{
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    PlayerPrefs prefs(file);
    prefs.SetString("Grass", "On");
    ASSERT_TRUE(prefs.Save());

    // Setting an equal value leaves the flag clear, so a caller may set values repeatedly without
    // causing a write.
    prefs.SetString("Grass", "On");
    EXPECT_FALSE(prefs.HasUnsavedChanges());

    // A deletion is a change too and needs a Save() before the file loses the key.
    prefs.DeleteKey("Grass");
    EXPECT_FALSE(prefs.HasKey("Grass"));
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(PlayerPrefs(file).HasKey("Grass"));

    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.DeleteAll();
    ASSERT_TRUE(prefs.Save());
    EXPECT_FALSE(PlayerPrefs(file).HasKey("a"));
}

TEST(PlayerPrefs, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty)
{
    // Capture starts before the store is built, because the error is logged while the constructor
    // loads the file.
    testing_support::LogCapture log;
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    // The closing brace is missing, so the whole text fails to parse, including the complete
    // "Grass" entry.
    platform_tests::WriteFile(file, "{\"Grass\": \"On\"");

    PlayerPrefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("Grass"));
    EXPECT_TRUE(log.HasError("moved aside"));
    // The damaged text is kept unchanged under a new name, so the save below cannot overwrite it.
    EXPECT_EQ(platform_tests::ReadFile(folder / "PlayerPrefs.json.unreadable"), "{\"Grass\": \"On\"");

    prefs.SetString("Grass", "Off");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(file).GetString("Grass"), "Off");
}

// A number the store cannot hold is dropped with a line naming its key (an unsigned would wrap negative, a float
// become infinity); a non-finite float is refused. Nothing reaches the file as null.
TEST(PlayerPrefs, NumbersOutOfRangeAreDroppedAndNeverWrittenAsNull)
{
    testing_support::LogCapture log;
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    // The dropped numbers are 2^64-1, 2^63, 3000000000 (above the int maximum 2147483647) and
    // 1e300 (above the float maximum of about 3.4e38). "Low" is the smallest 32-bit int and must
    // still be accepted.
    platform_tests::WriteFile(
        file, R"({"Wrapped": 18446744073709551615, "Sign": 9223372036854775808, "Large": 3000000000, "Huge": 1e300,
                  "Kept": 12, "Low": -2147483648})");
    PlayerPrefs prefs(file);
    for (const char* key : {"Wrapped", "Sign", "Large", "Huge"}) {
        EXPECT_FALSE(prefs.HasKey(key)) << key;
        EXPECT_EQ(prefs.GetInt(key, 5), 5) << key;
        EXPECT_TRUE(log.HasError(std::string("Preference ") + key)) << key;
    }
    EXPECT_EQ(prefs.GetInt("Kept"), 12);
    EXPECT_EQ(prefs.GetInt("Low"), -2147483648);

    prefs.SetFloat("Volume", 0.5f);
    // A refused value does not erase the earlier one: "Volume" stays 0.5, while "Speed", which had
    // none, stays absent.
    prefs.SetFloat("Volume", std::numeric_limits<float>::infinity());
    prefs.SetFloat("Speed", std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(prefs.GetFloat("Volume"), 0.5f);
    EXPECT_FALSE(prefs.HasKey("Speed"));
    EXPECT_TRUE(log.HasError("Preference Speed"));
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(platform_tests::ReadFile(file).find("null"), std::string::npos);
}

TEST(PlayerPrefs, AFailedSaveKeepsTheChangesPending)
{
    testing_support::LogCapture log;
    TempFolder folder;
    // An ordinary file takes the place of the parent folder, so the folder cannot be created and
    // the save has to fail.
    platform_tests::WriteFile(folder / "blocker", "a file where the folder should be");
    PlayerPrefs prefs(folder / "blocker" / "PlayerPrefs.json");
    prefs.SetInt("FirstRun", 1);
    EXPECT_FALSE(prefs.Save());
    // The flag stays set after the failure, so a later Save() still knows there is something to
    // write.
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
