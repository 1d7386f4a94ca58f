#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

/// The phone: vibration, identifiers, the link that opened the app, and opening links outside it. Identifiers are
/// personal data: never log them.
class DeviceBridge
{
public:
    /// (id, tracking allowed, error text). The id is empty unless the device allows ad tracking.
    using AdvertisingIdCallback =
        std::function<void(const std::string& id, bool trackingEnabled, const std::string& error)>;

    virtual ~DeviceBridge() = default;

    /// Milliseconds alternating off and on, starting with a wait (the phone's vibrator pattern), played once.
    /// A new pattern replaces the one playing.
    virtual void Vibrate(std::span<const long> pattern) = 0;
    /// Stable for the install.
    virtual std::string GetDeviceUniqueIdentifier() = 0;
    /// The answer comes on the main thread, inside a later Pump.
    virtual void RequestAdvertisingIdentifier(AdvertisingIdCallback callback) = 0;
    /// Hands the link that opened the app, when there is one, to the method "ReceiveURI" of the scene object
    /// named `objectName`, inside a later Pump.
    virtual void StartDeepLink(std::string_view objectName) = 0;
    /// Opens an http, https or store link in the system's handler; false when refused.
    virtual bool OpenUrl(std::string_view url) = 0;
    /// Advances by real seconds (vibration patterns) and delivers the callbacks due; called once per frame.
    virtual void Pump(float realSeconds) = 0;
};

}  // namespace engine
