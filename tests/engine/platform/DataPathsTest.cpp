#include "engine/platform/DataPaths.h"
#include "tests/engine/platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <vector>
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

// Where the assets are looked for, from a layout of folders holding settings.json under a temporary root.
struct AssetLayoutCase
{
    const char* name;
    std::vector<std::string> holding;  // folders (relative to the root) that hold settings.json
    const char* builtIn;               // the compiled-in source assets, relative to the root
    const char* expected;              // relative to the root; empty: ./assets of the working folder
};

class AssetLayouts : public DataPathsTest, public ::testing::WithParamInterface<AssetLayoutCase>
{};

TEST_P(AssetLayouts, TheSearchFindsTheFirstFolderHoldingTheSettings)
{
    const AssetLayoutCase& c = GetParam();
    for (const std::string& each : c.holding) {
        std::filesystem::create_directories(folder / each);
        std::ofstream(folder / each / "settings.json") << "{}";
    }
    std::filesystem::create_directories(folder / "prefix" / "bin");
    const auto found = DataPaths::FindAssets(folder / "prefix" / "bin" / "", folder / c.builtIn);
    if (*c.expected)
        EXPECT_EQ(found, folder / c.expected);
    else
        EXPECT_EQ(found, std::filesystem::current_path() / "assets");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetLayouts,
    ::testing::Values(
        AssetLayoutCase{"SourceTreeOfABuildElsewhere", {"source/assets", "assets"}, "source/assets", "source/assets"},
        AssetLayoutCase{"BesideABuildTree", {"assets"}, "gone/assets", "assets"},
        AssetLayoutCase{
            "Installed", {"prefix/share/SteelHorde/assets"}, "gone/assets", "prefix/share/SteelHorde/assets"},
        AssetLayoutCase{"Nowhere", {}, "gone/assets", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
