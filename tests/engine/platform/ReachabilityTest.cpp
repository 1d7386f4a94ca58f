/*
 * Checks how a list of network interfaces is turned into one reachability answer, and how an
 * override replaces the answer read from the system. Classification gets all its input as
 * arguments, so the table of cases gives the same result on any machine. The override is static
 * state, so the test that sets it must clear it again.
 */
#include "engine/platform/Reachability.h"

#include <gtest/gtest.h>

#include <ostream>

#include <optional>
#include <string>
#include <vector>

namespace {
using engine::NetworkReachability;
using engine::Reachability;
using Interface = Reachability::Interface;

struct ClassifyCase
{
    const char* name;
    std::vector<Interface> interfaces;
    // nullopt and an empty list differ: with nullopt the interfaces alone decide, while an empty
    // list means no interface has a default route, so none counts.
    std::optional<std::vector<std::string>> defaultRoutes;
    NetworkReachability expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const ClassifyCase& c, std::ostream* out) { *out << c.name; }

class ReachabilityClassifyTest : public ::testing::TestWithParam<ClassifyCase>
{};

TEST_P(ReachabilityClassifyTest, ReadsTheInterfaces)
{
    EXPECT_EQ(Reachability::Classify(GetParam().interfaces, GetParam().defaultRoutes), GetParam().expected);
}

// After the name, the flags are up, loopback and has an address, in that order.
const Interface Loopback{"lo", true, true, true};
const Interface Wifi{"wlan0", true, false, true};
const Interface MobileData{"rmnet_data0", true, false, true};
const Interface BridgeWithoutRoute{"docker0", true, false, true};
const Interface WifiDown{"wlan0", false, false, true};
const Interface WifiWithoutAddress{"wlan0", true, false, false};

// WifiWinsOverMobileData lists mobile data first, so the result cannot come from taking the first
// usable interface. In RouteThroughMobileData docker0 is up with an address, but the route names
// rmnet_data0, so the answer is carrier data. GoogleTest needs each case name to be unique and
// free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Reachability, ReachabilityClassifyTest,
    ::testing::Values(
        ClassifyCase{"OnlyLoopback", {Loopback}, std::nullopt, NetworkReachability::NotReachable},
        ClassifyCase{"Wifi", {Loopback, Wifi}, std::nullopt, NetworkReachability::ReachableViaLocalAreaNetwork},
        ClassifyCase{
            "MobileData", {Loopback, MobileData}, std::nullopt, NetworkReachability::ReachableViaCarrierDataNetwork},
        ClassifyCase{"WifiWinsOverMobileData",
                     {MobileData, Wifi},
                     std::nullopt,
                     NetworkReachability::ReachableViaLocalAreaNetwork},
        ClassifyCase{"InterfaceDown", {WifiDown}, std::nullopt, NetworkReachability::NotReachable},
        ClassifyCase{"NoAddress", {WifiWithoutAddress}, std::nullopt, NetworkReachability::NotReachable},
        ClassifyCase{"OnlyALocalBridgeWithoutRoute",
                     {Loopback, BridgeWithoutRoute},
                     std::vector<std::string>{},
                     NetworkReachability::NotReachable},
        ClassifyCase{"RouteThroughMobileData",
                     {BridgeWithoutRoute, MobileData},
                     std::vector<std::string>{"rmnet_data0"},
                     NetworkReachability::ReachableViaCarrierDataNetwork}),
    [](const ::testing::TestParamInfo<ClassifyCase>& info) { return info.param.name; });

TEST(Reachability, AnOverrideWinsUntilCleared)
{
    // Two different values are tried because the real network state could match one of them by
    // chance, but not both.
    Reachability::SetOverride(NetworkReachability::NotReachable);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::NotReachable);
    Reachability::SetOverride(NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(Reachability::Current(), NetworkReachability::ReachableViaCarrierDataNetwork);
    // Clears the shared override so that later tests in the process read the system again. The
    // checks above are EXPECTs, so a failure there still reaches this line.
    Reachability::SetOverride(std::nullopt);
    EXPECT_EQ(Reachability::GetOverride(), std::nullopt);
    Reachability::Current();  // reads the OS without failing, whatever it says
}

}  // namespace
