#pragma once
#include <optional>
#include <string>
#include <vector>

namespace engine {

enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

/// What the operating system says about the network, read at most once a second (the game asks every frame).
/// Tests and the developer menu pin it with SetOverride.
class Reachability
{
public:
    struct Interface
    {
        std::string name;
        bool up = false;  // up and running
        bool loopback = false;
        bool hasAddress = false;  // an IPv4 or IPv6 address
    };

    static NetworkReachability Current();
    static void SetOverride(std::optional<NetworkReachability> value);
    static std::optional<NetworkReachability> GetOverride();
    /// Reads the OS again at the next Current().
    static void Invalidate();

    /// Reachable when an interface that is up, not loopback and addressed exists; when the routing table could
    /// be read (`defaultRoutes` set), it must also carry a default route. Through the carrier when every such
    /// interface is a mobile-data one.
    static NetworkReachability Classify(const std::vector<Interface>& interfaces,
                                        const std::optional<std::vector<std::string>>& defaultRoutes);
    static bool IsCarrierInterface(const std::string& name);

private:
    static std::vector<Interface> ReadInterfaces();
    static std::optional<std::vector<std::string>> ReadDefaultRoutes();
};

}  // namespace engine
