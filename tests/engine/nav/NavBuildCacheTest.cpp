/*
 * Checks that nav meshes are built once per geometry and settings, kept in memory and on disk, and
 * rebuilt when a stored file cannot be read. GetBuildCount is the main witness: it tells a real
 * build from a result found in memory or loaded. A second cache object on the same folder stands
 * for the next run of the program, since it shares nothing with the first but the files. The last
 * test covers the byte format of the tile set on its own.
 */
#include "engine/nav/NavBuildCache.h"
#include "engine/nav/NavWorld.h"
#include "tests/engine/nav/NavTestLevel.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

using engine::NavBuildCache;
using engine::NavBuildSettings;

class TempFolder
{
public:
    TempFolder()
    {
        std::random_device seed;
        // Only picks a random name and creates nothing; the folder comes into being when a cache
        // writes to it. Removing it is harmless if that never happened.
        path = std::filesystem::temp_directory_path() / ("nav-cache-test-" + std::to_string(seed()));
    }
    ~TempFolder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

std::vector<std::filesystem::path> CacheFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    // The iterator throws if the folder does not exist, so call this after a cache has stored
    // something.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        files.push_back(entry.path());
    return files;
}

TEST(NavBuildCache, BuildsEachGeometryOnceAndAgainWhenItChanges)
{
    NavBuildCache cache;
    const auto level = nav_test::WallWithDoor();
    const auto first = cache.GetOrBuild(level, {});
    const auto again = cache.GetOrBuild(level, {});
    EXPECT_EQ(first, again);
    EXPECT_EQ(cache.GetBuildCount(), 1);

    auto moved = level;
    moved.AddBox({-5, 0.5f, -5}, {0.5f, 0.5f, 0.5f});
    EXPECT_NE(cache.GetOrBuild(moved, {}), first);
    NavBuildSettings wider;
    wider.agentRadius = 1.0f;
    EXPECT_NE(cache.GetOrBuild(level, wider), first);
    // Three builds: the level, the level with an extra box, and the level with a wider agent. The
    // repeated call added none.
    EXPECT_EQ(cache.GetBuildCount(), 3);
}

TEST(NavBuildCache, KeyIgnoresSettingsThatDoNotShapeTheMesh)
{
    const auto level = nav_test::WallWithDoor();
    NavBuildSettings moreObstacles;
    // The obstacle limit leaves the key alone, so raising it keeps stored meshes valid, while the
    // agent's height changes the key.
    moreObstacles.maxObstacles = 4096;
    EXPECT_EQ(NavBuildCache::Key(level, {}), NavBuildCache::Key(level, moreObstacles));
    NavBuildSettings taller;
    taller.agentHeight = 2.5f;
    EXPECT_NE(NavBuildCache::Key(level, {}), NavBuildCache::Key(level, taller));
}

TEST(NavBuildCache, NextRunLoadsTheMeshFromDisk)
{
    TempFolder folder;
    const auto level = nav_test::WallWithDoor();
    {
        // The scope ends this cache before the next one opens the folder, so nothing can be passed
        // on through memory.
        NavBuildCache cache(folder.path);
        cache.GetOrBuild(level, {});
    }
    ASSERT_EQ(CacheFiles(folder.path).size(), 1u);

    NavBuildCache nextRun(folder.path);
    const auto loaded = nextRun.GetOrBuild(level, {});
    EXPECT_EQ(nextRun.GetBuildCount(), 0);
    const auto world = engine::NavWorld::Create(loaded);
    ASSERT_TRUE(world);
    // The path from one side of the wall to the other shows that the loaded mesh can be used, not
    // merely read.
    EXPECT_EQ(world->CalculatePath({0, 0, -5}, {0, 0, 5}).status, engine::NavPathStatus::Complete);
}

TEST(NavBuildCache, DamagedFileIsRebuiltWithAnErrorLine)
{
    TempFolder folder;
    const auto level = nav_test::WallWithDoor();
    NavBuildCache(folder.path).GetOrBuild(level, {});
    const auto file = CacheFiles(folder.path).at(0);
    // Cutting the file in half keeps its beginning intact, so checking the first bytes alone would
    // not notice the damage.
    std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);

    // Created just before the second run, so the error it finds comes from reading the damaged
    // file.
    testing_support::LogCapture log;
    NavBuildCache nextRun(folder.path);
    const auto rebuilt = nextRun.GetOrBuild(level, {});
    EXPECT_EQ(nextRun.GetBuildCount(), 1);
    EXPECT_TRUE(log.HasError("not a nav mesh cache file"));
    EXPECT_FALSE(rebuilt->layers.empty());
    EXPECT_EQ(NavBuildCache(folder.path).GetOrBuild(level, {})->layers.size(), rebuilt->layers.size());
}

TEST(NavTileSet, SerializeRoundTripsAndRejectsOtherBytes)
{
    const auto level = nav_test::WallWithDoor();
    NavBuildCache cache;
    const auto set = cache.GetOrBuild(level, {});
    const auto bytes = set->Serialize();
    const auto back = engine::NavTileSet::Deserialize(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->layers, set->layers);
    EXPECT_EQ(back->tilesX, set->tilesX);
    EXPECT_EQ(back->settings.Hash(), set->settings.Hash());

    // The length has to fit exactly: one byte too many, one too few and a mere three bytes are
    // each refused with an empty result.
    auto extra = bytes;
    extra.push_back(0);
    EXPECT_FALSE(engine::NavTileSet::Deserialize(extra).has_value());
    EXPECT_FALSE(engine::NavTileSet::Deserialize(std::span(bytes).first(bytes.size() - 1)).has_value());
    EXPECT_FALSE(engine::NavTileSet::Deserialize(std::span(bytes).first(3)).has_value());
}

}  // namespace
