/*
 * Holds the platform services behind owning pointers that start empty and are filled by the first
 * getter call or by a setter. The frame, pause and shutdown hooks work only on services that
 * already exist, so an unused one costs nothing and is not created by being pumped. Analytics
 * depends on the web client and brings it into being. The launch link lives outside the object,
 * per process, and reaches the device bridge when that is made.
 */
#include "engine/platform/PlatformServices.h"
#include "engine/core/Engine.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/AttributionAnalytics.h"
#include "engine/platform/DataPaths.h"
#include "engine/platform/DesktopAdProvider.h"
#include "engine/platform/DesktopAttributionAnalytics.h"
#include "engine/platform/DesktopDeviceBridge.h"
#include "engine/platform/DesktopSocialSdk.h"
#include "engine/platform/DesktopStore.h"
#include "engine/platform/DeviceBridge.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SocialSdk.h"
#include "engine/platform/Store.h"

namespace engine {
namespace {
std::string& LaunchDeepLink()
{
    // A function-local static is built on first use, so the link can be stored before any engine
    // exists.
    static std::string uri;
    return uri;
}

HttpOptions OptionsFromSettings(const Settings& settings)
{
    HttpOptions options;
    // The struct's own defaults serve as fallbacks: with neither setting present the limits stay
    // 30 and 10 seconds.
    options.timeoutSeconds = settings.GetFloat("HttpTimeoutSeconds", options.timeoutSeconds);
    options.connectTimeoutSeconds = settings.GetFloat("HttpConnectTimeoutSeconds", options.connectTimeoutSeconds);
    return options;
}

void SavePreferences()
{
    // FindCurrent rather than Current: saving must not create a store, and read its file, when
    // nothing has used one.
    if (PlayerPrefs* prefs = PlayerPrefs::FindCurrent()) prefs->Save();
}
}  // namespace

PlatformServices::PlatformServices() = default;

// Defined here because the header only forward-declares the services, and unique_ptr needs the
// complete types to delete them.
PlatformServices::~PlatformServices() = default;

PlatformServices& PlatformServices::Get() { return Engine::Current().GetSubsystem<PlatformServices>(); }

void PlatformServices::SetLaunchDeepLink(std::string uri) { LaunchDeepLink() = std::move(uri); }

const std::string& PlatformServices::GetLaunchDeepLink() { return LaunchDeepLink(); }

HttpClient& PlatformServices::GetHttp()
{
    // Settings are read only at this moment; a change made later does not reach an existing
    // client.
    if (!http) http = std::make_unique<HttpClient>(OptionsFromSettings(Settings::Current()));
    return *http;
}

AdProvider& PlatformServices::GetAds()
{
    if (!ads) ads = std::make_unique<DesktopAdProvider>(DesktopAdConfig::FromSettings(Settings::Current()));
    return *ads;
}

AttributionAnalytics& PlatformServices::GetAnalytics()
{
    // GetHttp() makes the client if needed. No setter replaces it, so the pointer passed here
    // holds until the members are destroyed.
    if (!analytics)
        analytics = std::make_unique<DesktopAttributionAnalytics>(
            DesktopAttributionAnalytics::DefaultPath(), Settings::Current().GetString("AnalyticsEndpoint"), &GetHttp());
    return *analytics;
}

SocialSdk& PlatformServices::GetSocial()
{
    if (!social) social = std::make_unique<DesktopSocialSdk>();
    return *social;
}

DeviceBridge& PlatformServices::GetDevice()
{
    if (!device) {
        DesktopDeviceConfig config;
        config.dataFolder = DataPaths::GetPersistentDataPath();
        // The link is copied when the bridge is made, so SetLaunchDeepLink has no effect on a
        // bridge that already exists.
        config.launchUri = GetLaunchDeepLink();
        config.trackingAllowed = Settings::Current().GetBool("AdvertisingTrackingAllowed", false);
        device = std::make_unique<DesktopDeviceBridge>(std::move(config), DesktopDeviceBridge::SceneMessenger());
    }
    return *device;
}

Store& PlatformServices::GetStore()
{
    if (!store) store = std::make_unique<DesktopStore>(DesktopStore::SucceedsFromSettings(Settings::Current()));
    return *store;
}

// Replacing a service destroys the previous one, so references from an earlier GetAds() dangle.
// After a null value the next GetAds() makes the desktop provider again.
void PlatformServices::SetAds(std::unique_ptr<AdProvider> value) { ads = std::move(value); }

void PlatformServices::SetAnalytics(std::unique_ptr<AttributionAnalytics> value) { analytics = std::move(value); }

void PlatformServices::SetSocial(std::unique_ptr<SocialSdk> value) { social = std::move(value); }

void PlatformServices::SetDevice(std::unique_ptr<DeviceBridge> value) { device = std::move(value); }

void PlatformServices::SetStore(std::unique_ptr<Store> value) { store = std::move(value); }

void PlatformServices::OnFrameStart()
{
    // Ads and vibration run while the game's time is stopped: they advance in real time.
    const float realSeconds = Engine::Current().GetTime().unscaledDeltaTime;
    // The client goes first, so requests that finish in this frame are complete before analytics,
    // which posts through it, is pumped.
    if (http) http->Pump();
    if (analytics) analytics->Pump();
    if (ads) ads->Pump(realSeconds);
    if (social) social->Pump();
    if (device) device->Pump(realSeconds);
    if (store) store->Pump();
}

void PlatformServices::OnApplicationPause(bool paused)
{
    if (ads) ads->OnApplicationPause(paused);
    // Saves on entering the pause only; resuming has nothing new to write.
    if (paused) SavePreferences();
}

void PlatformServices::OnShutdown() { SavePreferences(); }

}  // namespace engine
