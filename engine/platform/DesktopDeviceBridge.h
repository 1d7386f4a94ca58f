#pragma once
#include "engine/platform/DeviceBridge.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct DesktopDeviceConfig
{
    std::filesystem::path dataFolder;  // where the install's identifiers are kept
    std::string launchUri;             // the link the app was opened with (--deeplink)
    bool trackingAllowed = false;      // whether an advertising id is given out
};

/// The phone bridge on desktop: SDL haptics, identifiers made once per install and kept in the data folder,
/// the command line's link, and the system's link handler.
class DesktopDeviceBridge final : public DeviceBridge
{
public:
    /// Calls `method` with `argument` on the scene object named `objectName`; false when there is none.
    using Messenger =
        std::function<bool(std::string_view objectName, std::string_view method, const std::string& argument)>;
    using UrlOpener = std::function<bool(const std::string& url)>;
    using Rumble = std::function<void(int milliseconds)>;

    static constexpr std::string_view DeepLinkMethod = "ReceiveURI";

    DesktopDeviceBridge(DesktopDeviceConfig config, Messenger messenger);
    DesktopDeviceBridge(DesktopDeviceConfig config, Messenger messenger, UrlOpener opener, Rumble rumble);

    /// Finds the object among the current engine's scenes and sends it the message.
    static Messenger SceneMessenger();
    /// The system's handler through SDL.
    static UrlOpener SystemUrlOpener();
    /// The first SDL haptic device, opened on first use.
    static Rumble SdlRumble();

    void Vibrate(std::span<const long> pattern) override;
    std::string GetDeviceUniqueIdentifier() override;
    void RequestAdvertisingIdentifier(AdvertisingIdCallback callback) override;
    void StartDeepLink(std::string_view objectName) override;
    bool OpenUrl(std::string_view url) override;
    void Pump(float realSeconds) override;

    bool IsVibrating() const { return patternIndex < pattern.size(); }

private:
    void AdvancePattern(float seconds);
    std::string ReadOrMakeIdentifier(const std::string& fileName, bool uuidForm);

    DesktopDeviceConfig config;
    Messenger messenger;
    UrlOpener opener;
    Rumble rumble;

    std::vector<long> pattern;
    std::size_t patternIndex = 0;
    float segmentLeft = 0.0f;

    std::optional<std::string> deviceId;
    std::vector<AdvertisingIdCallback> advertisingRequests;
    std::vector<std::string> deepLinkTargets;  // started since the last pump
};

}  // namespace engine
