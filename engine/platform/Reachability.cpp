/*
 * Works out how the device reaches the network from the kernel's interface list and routing
 * tables. Current returns the override if one is set, else the cached answer; when that is gone or
 * a second old, it reads both sources and hands them to Classify. Override, cache and read time
 * live in one function-local static shared by Current and the setters. Classify touches none of
 * that state and decides from its arguments and the carrier prefixes alone.
 */
#include "engine/platform/Reachability.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fstream>
#include <ifaddrs.h>
#include <net/if.h>
#include <sstream>
#include <string_view>
#include <sys/socket.h>

namespace engine {
namespace {
constexpr auto RefreshInterval = std::chrono::seconds(1);

struct ReachabilityState
{
    std::optional<NetworkReachability> override;
    std::optional<NetworkReachability> cached;
    std::chrono::steady_clock::time_point readAt;
};

ReachabilityState& State()
{
    static ReachabilityState state;
    return state;
}

// Mobile-data interface names of Android kernels and of desktop modems.
constexpr std::array<std::string_view, 7> CarrierPrefixes{"rmnet", "ccmni", "pdp", "wwan", "ppp", "radio", "v4-rmnet"};

// Interfaces of /proc/net/route (IPv4) and /proc/net/ipv6_route whose destination is the default route.
bool ReadRouteFile(const char* path, bool ipv6, std::vector<std::string>& names)
{
    std::ifstream in(path);
    // False means the table could not be opened. An open table without a default route still gives
    // true and adds no name.
    if (!in) return false;
    std::string line;
    if (!ipv6) std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::vector<std::string> parts;
        for (std::string part; fields >> part;)
            parts.push_back(part);
        if (!ipv6 && parts.size() >= 2 && parts[1] == "00000000") names.push_back(parts[0]);
        // IPv6 lines: destination, prefix length, ..., interface last; the default route is ::/0.
        if (ipv6 && parts.size() >= 10 && parts[1] == "00" && parts[0] == std::string(32, '0') && parts[9] != "lo")
            names.push_back(parts[9]);
    }
    return true;
}
}  // namespace

NetworkReachability Reachability::Current()
{
    ReachabilityState& state = State();
    if (state.override) return *state.override;
    const auto now = std::chrono::steady_clock::now();
    // An empty cache forces a read whatever its age, which is how Invalidate works. The steady
    // clock keeps a change of the wall clock from stretching or cutting the interval.
    if (!state.cached || now - state.readAt >= RefreshInterval) {
        state.cached = Classify(ReadInterfaces(), ReadDefaultRoutes());
        state.readAt = now;
    }
    return *state.cached;
}

void Reachability::SetOverride(std::optional<NetworkReachability> value) { State().override = value; }

std::optional<NetworkReachability> Reachability::GetOverride() { return State().override; }

void Reachability::Invalidate() { State().cached.reset(); }

NetworkReachability Reachability::Classify(const std::vector<Interface>& interfaces,
                                           const std::optional<std::vector<std::string>>& defaultRoutes)
{
    bool carrier = false;
    for (const Interface& item : interfaces) {
        if (!item.up || item.loopback || !item.hasAddress) continue;
        // A present but empty route list rejects every interface here, while an absent one skips
        // the test.
        if (defaultRoutes && std::find(defaultRoutes->begin(), defaultRoutes->end(), item.name) == defaultRoutes->end())
            continue;
        // One usable non-carrier interface settles the answer, so wlan0 beside rmnet0 gives the
        // local network whichever is listed first; rmnet0 alone gives the carrier.
        if (!IsCarrierInterface(item.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

bool Reachability::IsCarrierInterface(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start: rmnet_data0 counts, xrmnet0
    // does not.
    return std::any_of(CarrierPrefixes.begin(), CarrierPrefixes.end(),
                       [&name](std::string_view prefix) { return name.rfind(prefix, 0) == 0; });
}

std::vector<Reachability::Interface> Reachability::ReadInterfaces()
{
    std::vector<Interface> found;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return found;
    for (const ifaddrs* at = list; at; at = at->ifa_next) {
        // getifaddrs gives one entry per address, so an interface with several is merged by name
        // into a single item.
        const auto it =
            std::find_if(found.begin(), found.end(), [at](const Interface& item) { return item.name == at->ifa_name; });
        Interface& item = it != found.end() ? *it : found.emplace_back(Interface{at->ifa_name});
        item.up = (at->ifa_flags & IFF_UP) && (at->ifa_flags & IFF_RUNNING);
        item.loopback = at->ifa_flags & IFF_LOOPBACK;
        // The address pointer may be null. hasAddress is only ever set, so a later non-IP entry of
        // the same name cannot undo it.
        const int family = at->ifa_addr ? at->ifa_addr->sa_family : AF_UNSPEC;
        if (family == AF_INET || family == AF_INET6) item.hasAddress = true;
    }
    ::freeifaddrs(list);
    return found;
}

std::optional<std::vector<std::string>> Reachability::ReadDefaultRoutes()
{
    std::vector<std::string> names;
    // Both tables add to the same list, and one readable table is enough for the list to count.
    const bool ipv4 = ReadRouteFile("/proc/net/route", false, names);
    const bool ipv6 = ReadRouteFile("/proc/net/ipv6_route", true, names);
    // Newer Android hides the routing table from apps: then the interfaces alone decide.
    if (!ipv4 && !ipv6) return std::nullopt;
    return names;
}

}  // namespace engine
