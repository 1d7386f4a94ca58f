/*
 * Checks that a capture receives lines of both levels in order, and that HasError matches part of
 * an error line but ignores info lines.
 */
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

TEST(Log, SinksSeeBothLevelsInOrder)
{
    testing_support::LogCapture log;
    engine::Log::Info("加载枪图片：AK47");
    engine::Log::Error("Assets file path not be found in Resources: Prefabs/X");
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_TRUE(log.HasError("Prefabs/X"));
    EXPECT_FALSE(log.HasError("AK47"));
}
