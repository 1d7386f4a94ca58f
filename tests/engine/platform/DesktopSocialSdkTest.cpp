/*
 * Checks that Init answers its callers from the next Pump, each of them once, and that callers
 * arriving after initialisation are answered too.
 */
#include "engine/platform/DesktopSocialSdk.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(DesktopSocialSdk, InitialisesOnTheNextPumpAndCallsBackEveryCaller)
{
    engine::DesktopSocialSdk sdk;
    int first = 0;
    int second = 0;
    sdk.Init([&first] { ++first; });
    sdk.Init([&second] { ++second; });
    EXPECT_FALSE(sdk.IsInitialized());
    EXPECT_EQ(first, 0);

    sdk.Pump();
    EXPECT_TRUE(sdk.IsInitialized());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    sdk.Pump();
    EXPECT_EQ(first, 1);  // once

    int late = 0;
    sdk.Init([&late] { ++late; });
    sdk.Pump();
    EXPECT_EQ(late, 1);
}

TEST(DesktopSocialSdk, ActivationsBeforeInitialisationAreDropped)
{
    testing_support::LogCapture log;
    engine::DesktopSocialSdk sdk;
    sdk.ActivateApp();
    EXPECT_TRUE(log.HasError("before the social SDK"));
    // A null callback is allowed. The activation made earlier is not kept for later, so the count
    // below is 2 and not 3.
    sdk.Init(nullptr);
    sdk.Pump();
    sdk.ActivateApp();
    sdk.ActivateApp();
    EXPECT_EQ(sdk.GetActivationCount(), 2);
}

}  // namespace
