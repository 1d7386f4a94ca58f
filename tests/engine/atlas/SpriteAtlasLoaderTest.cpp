/*
 * Checks how sprite atlases are found, loaded and looked up. The fixture writes small PNG and JSON
 * pairs into a temporary folder and points SH_ATLAS_DIR at it, so Resources::Load reads those
 * instead of the built ones. Tests then cover correct cutting, sharing, quiet misses, logged
 * lookups and damaged input. The AtlasFolder tests at the end work without the fixture and check
 * which folder is chosen.
 */
#include "engine/atlas/SpriteAtlasLoader.h"

#include "engine/atlas/AtlasFolder.h"
#include "engine/atlas/AtlasIndex.h"
#include "engine/atlas/SpriteAtlasLookup.h"
#include "engine/core/Resources.h"
#include "engine/render/ImageIO.h"
#include "tests/engine/atlas/BuiltAtlases.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

const engine::Color32 Red(255, 0, 0, 255);
const engine::Color32 Blue(0, 0, 255, 255);

// A folder of hand-made atlases, pointed to by SH_ATLAS_DIR for the test's length.
class SpriteAtlasLoaderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Named after the running test, so tests do not read each other's atlases. Removing it
        // first clears what an interrupted run may have left.
        folder = std::filesystem::temp_directory_path() /
                 ("sh-atlas-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        // Copied into a string, because the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        if (const char* old = std::getenv("SH_ATLAS_DIR")) previous = old;
        setenv("SH_ATLAS_DIR", folder.c_str(), 1);
    }

    void TearDown() override
    {
        // Unloading comes before the variable is restored and the folder deleted, so this test's
        // atlases are given up while their files still exist.
        engine::Resources::UnloadUnusedAssets();
        // An empty optional means the variable was not set at all, and then it is removed again
        // rather than set to an empty text.
        if (previous)
            setenv("SH_ATLAS_DIR", previous->c_str(), 1);
        else
            unsetenv("SH_ATLAS_DIR");
        std::filesystem::remove_all(folder);
    }

    // A 4x2 page: red on the left half, blue on the right; sprites "red" and "blue" over the halves.
    void WriteAtlas(const std::string& name, const std::string& pageFile)
    {
        // Filled row by row, so both rows read red, red, blue, blue.
        std::vector<engine::Color32> pixels;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                pixels.push_back(x < 2 ? Red : Blue);
        // The picture is always written as <name>.png, while the index names pageFile. Passing a
        // different pageFile gives an index whose page is not at the stated place. A failed ASSERT
        // here leaves only this helper, not the calling test.
        ASSERT_TRUE(engine::ImageIO::WritePNG(folder / (name + ".png"), 4, 2, pixels));
        engine::AtlasIndex index{name, {{pageFile, 4, 2}}, {}};
        index.sprites.push_back({"red", 0, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}, engine::Vector4::Zero()});
        // Pivot and border differ from those of "red", so values taken from the wrong sprite would
        // be noticed.
        index.sprites.push_back({"blue", 0, engine::Rect(2, 0, 2, 2), {0.0f, 1.0f}, {1, 0, 0, 1}});
        WriteText(name + ".json", index.ToJson());
    }

    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // test loads it. An existing file is replaced.
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(folder / file) << text; }

    std::filesystem::path folder;
    // What SH_ATLAS_DIR held before the test, or empty if it was unset.
    std::optional<std::string> previous;
    testing_support::LogCapture log;
};

TEST_F(SpriteAtlasLoaderTest, CutsEverySpriteFromItsPage)
{
    WriteAtlas("CutAtlas", "CutAtlas.png");
    const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/CutAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->GetName(), "CutAtlas");
    EXPECT_EQ(atlas->GetSpriteCount(), 2);

    const auto blue = atlas->GetSprite("blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->GetName(), "blue");
    EXPECT_EQ(blue->GetRect().x, 2.0f);
    EXPECT_EQ(blue->GetRect().width, 2.0f);
    EXPECT_EQ(blue->GetNormalizedPivot().y, 1.0f);
    EXPECT_EQ(blue->GetBorder().x, 1.0f);
    EXPECT_EQ(blue->GetBorder().w, 1.0f);
    const auto& page = blue->GetTexture();
    ASSERT_NE(page, nullptr);
    // The blue rectangle starts at x 2, the first blue column; a cut from the page's corner would
    // give red.
    EXPECT_EQ(page->GetPixel(int(blue->GetRect().x), int(blue->GetRect().y)), Blue);
    EXPECT_EQ(atlas->GetSprite("red")->GetTexture(), page);  // one texture per page, shared
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteAtlasLoaderTest, SharesOneLoadedAtlasBetweenCallers)
{
    WriteAtlas("SharedAtlas", "SharedAtlas.png");
    const auto first = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/SharedAtlas");
    // The first handle is still held, so the second load must return the same object.
    EXPECT_EQ(engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/SharedAtlas"), first);
}

TEST_F(SpriteAtlasLoaderTest, NothingAtThePathGivesNoneQuietly)
{
    WriteAtlas("Elsewhere", "Elsewhere.png");
    // The first two name no atlas. The last two name one that exists, but without the full
    // "Prefabs/UI/" prefix, so the prefix is a required part of the path.
    for (const char* path : {"Prefabs/UI/Missing", "Prefabs/UI/", "Prefabs/Elsewhere", "Elsewhere"})
        EXPECT_EQ(engine::Resources::Load<engine::SpriteAtlas>(path), nullptr) << path;
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SpriteAtlasLoaderTest, LookupsSayWhatTheyMissedOnce)
{
    WriteAtlas("LookupAtlas", "LookupAtlas.png");
    // Unlike Resources::Load, which stays quiet on a miss, the lookup reports it, naming both the
    // atlas and the folder searched.
    EXPECT_EQ(engine::SpriteAtlasLookup::Load("Prefabs/UI/NoSuchAtlas"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("NoSuchAtlas"));
    EXPECT_TRUE(log.HasError(folder.string()));

    // Cleared before each step so that the count of one belongs to that step alone.
    log.Clear();
    const auto atlas = engine::SpriteAtlasLookup::Load("Prefabs/UI/LookupAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(engine::SpriteAtlasLookup::GetSprite(atlas.get(), "green"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("'LookupAtlas' has no sprite 'green'"));

    log.Clear();
    // A null atlas is accepted and gives null with one error, so callers can pass on a failed
    // load.
    EXPECT_EQ(engine::SpriteAtlasLookup::GetSprite(nullptr, "red"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(engine::SpriteAtlasLookup::GetSprite(atlas.get(), "red"), nullptr);
    // Still one: the successful lookup above added nothing.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(SpriteAtlasLoaderTest, ABrokenIndexGivesNoneWithOneError)
{
    WriteText("BrokenAtlas.json", "{ not json");
    EXPECT_EQ(engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/BrokenAtlas"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("BrokenAtlas.json"));
}

// The atlas still loads, without the sprites of a page it cannot read, so the game draws the rest.
TEST_F(SpriteAtlasLoaderTest, APageThatDoesNotLoadDropsItsSprites)
{
    // The first page file was never written. The other two put a folder before the name, although
    // the PNG lies directly in the atlas folder.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"GoneAtlas", "Gone.png"}, {"UpAtlas", "../UpAtlas.png"}, {"DownAtlas", "sub/DownAtlas.png"}};
    for (const auto& [name, pageFile] : cases) {
        SCOPED_TRACE(pageFile);
        WriteAtlas(name, pageFile);
        // The capture lasts for the whole test, so errors of the previous case are dropped first.
        log.Clear();
        const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/" + name);
        ASSERT_NE(atlas, nullptr);
        EXPECT_EQ(atlas->GetSpriteCount(), 0);
        EXPECT_GE(log.Errors().size(), 1u);
        // The error has to quote the page as the index spells it, folder part included.
        EXPECT_TRUE(log.HasError(pageFile));
    }
}

TEST_F(SpriteAtlasLoaderTest, APageOfAnotherSizeIsCutAsIndexedWithAnError)
{
    WriteAtlas("SizeAtlas", "SizeAtlas.png");
    // Replaces the index only: the PNG stays 4x2 while the index now claims 8x8. The red rectangle
    // lies within both sizes and can still be cut.
    engine::AtlasIndex index{"SizeAtlas", {{"SizeAtlas.png", 8, 8}}, {}};
    index.sprites.push_back({"red", 0, engine::Rect(0, 0, 2, 2), {0.5f, 0.5f}, engine::Vector4::Zero()});
    WriteText("SizeAtlas.json", index.ToJson());
    const auto atlas = engine::Resources::Load<engine::SpriteAtlas>("Prefabs/UI/SizeAtlas");
    ASSERT_NE(atlas, nullptr);
    EXPECT_NE(atlas->GetSprite("red"), nullptr);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.HasError("not the indexed 8x8"));
}

TEST(AtlasFolderTest, IsTheEnvironmentsElseTheBuildTreesNearestToTheExecutable)
{
    std::optional<std::string> previous;
    if (const char* old = std::getenv("SH_ATLAS_DIR")) previous = old;
    // With the variable unset, the folder has to be found from the executable's place.
    unsetenv("SH_ATLAS_DIR");
    // This program lives in <build>/tests/engine/atlas, below the <build>/atlases the build packed.
    EXPECT_EQ(std::filesystem::weakly_canonical(engine::AtlasFolder::Get()),
              std::filesystem::weakly_canonical(std::string(atlas_test::PackedAtlasFolder)));
    // The variable wins over the build tree's folder, and its path is returned as written.
    setenv("SH_ATLAS_DIR", "/somewhere/atlases", 1);
    EXPECT_EQ(engine::AtlasFolder::Get(), std::filesystem::path("/somewhere/atlases"));
    // The checks above are all EXPECT, which do not end the test, so a failing one still reaches
    // this restore.
    if (previous)
        setenv("SH_ATLAS_DIR", previous->c_str(), 1);
    else
        unsetenv("SH_ATLAS_DIR");
}

TEST(AtlasFolderTest, AnInstalledGameReadsTheAtlasesInstalledBesideItsAssets)
{
    // The process id keeps simultaneous runs apart. The extra "usr" level gives the install tree a
    // parent of its own, which the last line removes whole.
    const std::filesystem::path prefix =
        std::filesystem::temp_directory_path() / ("sh-install-" + std::to_string(::getpid())) / "usr";
    std::filesystem::create_directories(prefix / "bin");
    std::filesystem::create_directories(prefix / "share" / "SteelHorde" / "atlases");
    // Find receives the executable's folder, here bin. This check must come before prefix/atlases
    // is created, because that folder takes precedence.
    EXPECT_EQ(engine::AtlasFolder::Find(prefix / "bin"), prefix / "share" / "SteelHorde" / "atlases");
    // A build tree's own atlases, next to the executable's folder, still come first.
    std::filesystem::create_directories(prefix / "atlases");
    EXPECT_EQ(engine::AtlasFolder::Find(prefix / "bin"), prefix / "atlases");
    std::filesystem::remove_all(prefix.parent_path());
}

}  // namespace
