#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TempFolder.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
using engine::PlayerPrefs;
using platform_tests::TempFolder;

TEST(PlayerPrefs, ValuesSurviveARestart)
{
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    {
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
    EXPECT_EQ(prefs.GetInt("FPS", -1), -1);
    EXPECT_EQ(prefs.GetString("ScreenShotNumber", "none"), "none");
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

    prefs.SetString("Grass", "On");
    EXPECT_FALSE(prefs.HasUnsavedChanges());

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
    testing_support::LogCapture log;
    TempFolder folder;
    const auto file = folder / "PlayerPrefs.json";
    platform_tests::WriteFile(file, "{\"Grass\": \"On\"");

    PlayerPrefs prefs(file);
    EXPECT_FALSE(prefs.HasKey("Grass"));
    EXPECT_TRUE(log.HasError("moved aside"));
    EXPECT_EQ(platform_tests::ReadFile(folder / "PlayerPrefs.json.unreadable"), "{\"Grass\": \"On\"");

    prefs.SetString("Grass", "Off");
    ASSERT_TRUE(prefs.Save());
    EXPECT_EQ(PlayerPrefs(file).GetString("Grass"), "Off");
}

TEST(PlayerPrefs, AFailedSaveKeepsTheChangesPending)
{
    testing_support::LogCapture log;
    TempFolder folder;
    platform_tests::WriteFile(folder / "blocker", "a file where the folder should be");
    PlayerPrefs prefs(folder / "blocker" / "PlayerPrefs.json");
    prefs.SetInt("FirstRun", 1);
    EXPECT_FALSE(prefs.Save());
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    EXPECT_FALSE(log.Errors().empty());
}

}  // namespace
