#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// What a watched rewarded video grants.
struct AdPlacement
{
    std::string placementName;
    std::string rewardName;
    int rewardAmount = 0;
};

struct AdError
{
    int code = 0;
    std::string description;
};

/// The mediation SDK's callbacks, each optional. They arrive on the main thread, inside AdProvider::Pump, never
/// inside the call that caused them.
struct AdListener
{
    std::function<void()> onRewardedVideoOpened;
    std::function<void()> onRewardedVideoClosed;
    std::function<void(bool available)> onRewardedVideoAvailabilityChanged;
    std::function<void()> onRewardedVideoStarted;
    std::function<void()> onRewardedVideoEnded;
    std::function<void(const AdPlacement&)> onRewardedVideoRewarded;
    std::function<void(const AdError&)> onRewardedVideoShowFailed;
    std::function<void(const AdPlacement&)> onRewardedVideoClicked;

    std::function<void()> onInterstitialReady;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void()> onInterstitialShowSucceeded;
    std::function<void(const AdError&)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClicked;
    std::function<void()> onInterstitialOpened;
    std::function<void()> onInterstitialClosed;
};

/// The ad-mediation SDK: rewarded videos and interstitials. The order of a rewarded video's reward and close
/// callbacks is the network's; callers must handle both.
class AdProvider
{
public:
    virtual ~AdProvider() = default;

    /// `appKey` is a secret of the build; implementations never log it.
    virtual void Init(std::string_view appKey) = 0;
    virtual void SetListener(AdListener listener) = 0;

    virtual bool IsRewardedVideoAvailable() const = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void LoadDemandOnlyRewardedVideo(std::string_view instanceId) = 0;

    virtual bool IsInterstitialReady() const = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;

    /// Logs the SDK's set-up (a diagnostic only).
    virtual void ValidateIntegration() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    /// Advances by real (unscaled) seconds, since ads run while the game's time is stopped, and delivers the
    /// callbacks due. Called once per frame.
    virtual void Pump(float realSeconds) = 0;
};

}  // namespace engine
