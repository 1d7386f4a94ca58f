/*
 * Checks loading from Resources by path: an unknown path gives no asset and logs an error on each
 * call, while a shipped table loads without errors.
 */
#include "game/framework/resources/AssetManager.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {
class AssetManagerTest : public testing_support::EngineFixture
{};
}  // namespace

TEST_F(AssetManagerTest, MissingPathLogsOncePerCallAndGivesNone)
{
    EXPECT_FALSE(game::AssetManager::LoadAssetsFormResource<engine::Template>("Prefabs/UI/Panel/Nothing"));
    EXPECT_FALSE(game::AssetManager::LoadAssetsFormResource<engine::Template>("Prefabs/UI/Panel/Nothing"));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "Assets file path not be found in Resources: Prefabs/UI/Panel/Nothing"), 2);
}

TEST_F(AssetManagerTest, ShippedTablesLoad)
{
    auto table = game::AssetManager::LoadAssetsFormResource<engine::TextAsset>("Datas/GunData");
    ASSERT_TRUE(table);
    // Searching backwards from position 0 can match only at the very start of the text.
    EXPECT_EQ(table->GetText().rfind("ID,", 0), 0u);
    EXPECT_TRUE(log.Errors().empty());
}
