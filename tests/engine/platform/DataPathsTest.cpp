#include "engine/platform/DataPaths.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {
using engine::DataPaths;

// Restores the paths and SH_ASSETS_DIR that a test changes.
class DataPathsTest : public ::testing::Test
{
protected:
    DataPathsTest()
    {
        if (const char* value = std::getenv("SH_ASSETS_DIR")) savedAssets = value;
        DataPaths::Reset();
    }
    ~DataPathsTest() override
    {
        if (savedAssets)
            ::setenv("SH_ASSETS_DIR", savedAssets->c_str(), 1);
        else
            ::unsetenv("SH_ASSETS_DIR");
        DataPaths::Reset();
    }

    std::optional<std::string> savedAssets;
    platform_tests::TempFolder folder;
};

TEST_F(DataPathsTest, TheChosenDataFolderIsCreatedOnFirstUse)
{
    DataPaths::SetPersistentDataPath(folder / "install" / "files");
    EXPECT_EQ(DataPaths::GetPersistentDataPath(), folder / "install" / "files");
    EXPECT_TRUE(std::filesystem::is_directory(folder / "install" / "files"));
}

TEST_F(DataPathsTest, TheAssetsFolderComesFromTheEnvironmentFirst)
{
    ::setenv("SH_ASSETS_DIR", folder.Path().c_str(), 1);
    EXPECT_EQ(DataPaths::GetAssetsPath(), folder.Path());

    DataPaths::SetAssetsPath(folder / "other");
    EXPECT_EQ(DataPaths::GetAssetsPath(), folder / "other");
}

TEST_F(DataPathsTest, WithoutTheEnvironmentTheAssetsBesideTheBuildAreFound)
{
    ::unsetenv("SH_ASSETS_DIR");
    // The test binary sits a few folders below the repository, whose assets/ holds settings.json.
    EXPECT_TRUE(std::filesystem::is_regular_file(DataPaths::GetAssetsPath() / "settings.json"))
        << DataPaths::GetAssetsPath();
}

}  // namespace
