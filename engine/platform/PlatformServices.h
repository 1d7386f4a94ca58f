#pragma once
#include "engine/core/Subsystem.h"

#include <memory>
#include <string>

namespace engine {

class AdProvider;
class AttributionAnalytics;
class DeviceBridge;
class HttpClient;
class SocialSdk;
class Store;

/// The engine's platform services: web requests, ads, attribution analytics, the social SDK, the phone bridge and the
/// in-app store.
/// Each is made on first use (the desktop stand-ins, configured from Settings) or set by a test, and pumped once per
/// frame at its start, so a routine waiting on one sees the result in the same frame. Pauses reach the ads; the
/// preference store is saved on every pause and at shutdown.
class PlatformServices final : public Subsystem
{
public:
    PlatformServices();
    ~PlatformServices() override;

    /// The current engine's services.
    static PlatformServices& Get();

    /// The link the app was opened with (the command line's --deeplink), set before the engine starts.
    static void SetLaunchDeepLink(std::string uri);
    static const std::string& GetLaunchDeepLink();

    HttpClient& GetHttp();
    AdProvider& GetAds();
    AttributionAnalytics& GetAnalytics();
    SocialSdk& GetSocial();
    DeviceBridge& GetDevice();
    Store& GetStore();

    // Replacements, kept for the engine's life.
    void SetAds(std::unique_ptr<AdProvider> ads);
    void SetAnalytics(std::unique_ptr<AttributionAnalytics> analytics);
    void SetSocial(std::unique_ptr<SocialSdk> social);
    void SetDevice(std::unique_ptr<DeviceBridge> device);
    void SetStore(std::unique_ptr<Store> store);

    void OnFrameStart() override;
    void OnApplicationPause(bool paused) override;
    void OnShutdown() override;

private:
    // The client first: the analytics posts through it, so it must go last.
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<AdProvider> ads;
    std::unique_ptr<AttributionAnalytics> analytics;
    std::unique_ptr<SocialSdk> social;
    std::unique_ptr<DeviceBridge> device;
    std::unique_ptr<Store> store;
};

}  // namespace engine
