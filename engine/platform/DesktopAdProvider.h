#pragma once
#include "engine/platform/AdProvider.h"

#include <functional>
#include <vector>

namespace engine {

class Settings;

/// Knobs of the simulated ad network.
struct DesktopAdConfig
{
    enum class RewardOrder
    {
        RewardThenClose,
        CloseThenReward
    };
    enum class ShowOutcome
    {
        Plays,        // plays for showSeconds, then ends by itself
        FailsToShow,  // the show call fails
        Hangs         // never ends by itself: only the close control or the time-out end it
    };

    bool fill = true;  // whether loads find an ad
    float loadSeconds = 1.0f;
    float showSeconds = 5.0f;
    /// An ad still on screen after this long is ended as a show failure, so a stuck ad never freezes the game.
    float timeoutSeconds = 60.0f;
    RewardOrder rewardOrder = RewardOrder::RewardThenClose;
    ShowOutcome outcome = ShowOutcome::Plays;
    AdPlacement placement{"DefaultRewardedVideo", "Virtual Item", 1};

    /// fill, loadSeconds, showSeconds and timeoutSeconds from the settings AdFill, AdLoadSeconds, AdShowSeconds
    /// and AdTimeoutSeconds.
    static DesktopAdConfig FromSettings(const Settings& settings);
};

/// A stand-in for the mediation SDK on desktop and in tests: loads take loadSeconds, an ad "plays" for
/// showSeconds while a full-screen overlay (drawn by the UI from GetShowing()) covers the game; the overlay's
/// close control calls Close().
class DesktopAdProvider final : public AdProvider
{
public:
    enum class Showing
    {
        Nothing,
        RewardedVideo,
        Interstitial
    };

    // Error codes of the simulated network.
    static constexpr int NotInitialised = 508;
    static constexpr int NoFill = 509;
    static constexpr int AlreadyShowing = 510;
    static constexpr int ShowFailed = 520;
    static constexpr int TimedOut = 521;

    explicit DesktopAdProvider(DesktopAdConfig config = {});
    // Queued callbacks hold this provider's address.
    DesktopAdProvider(const DesktopAdProvider&) = delete;
    DesktopAdProvider& operator=(const DesktopAdProvider&) = delete;

    void Init(std::string_view appKey) override;
    void SetListener(AdListener listener) override { this->listener = std::move(listener); }
    bool IsRewardedVideoAvailable() const override { return rewarded == LoadState::Loaded; }
    void ShowRewardedVideo() override;
    void LoadDemandOnlyRewardedVideo(std::string_view instanceId) override;
    bool IsInterstitialReady() const override { return interstitial == LoadState::Loaded; }
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    void ValidateIntegration() override;
    void OnApplicationPause(bool paused) override { this->paused = paused; }
    void Pump(float realSeconds) override;

    // The overlay's side.
    Showing GetShowing() const { return showing; }
    float GetShowElapsed() const { return showElapsed; }
    float GetShowSeconds() const { return config.showSeconds; }
    /// The close control: ends the ad now; a rewarded video closed before its end grants nothing.
    void Close();
    void Click();

    bool IsInitialised() const { return initialised; }
    const DesktopAdConfig& GetConfig() const { return config; }
    void SetConfig(DesktopAdConfig value) { config = std::move(value); }

private:
    enum class LoadState
    {
        Empty,
        Loading,
        Loaded
    };

    void StartRewardedLoad();
    void AdvanceLoads(float seconds);
    void AdvanceShow(float seconds);
    void FinishRewarded(bool watched);
    void FinishInterstitial();
    void FailShowing(const AdError& error);
    void Queue(std::function<void()> event) { pending.push_back(std::move(event)); }
    void QueueShowFailed(Showing kind, AdError error);

    DesktopAdConfig config;
    AdListener listener;
    bool initialised = false;
    bool paused = false;
    LoadState rewarded = LoadState::Empty;
    LoadState interstitial = LoadState::Empty;
    float rewardedLoadLeft = 0.0f;
    float interstitialLoadLeft = 0.0f;
    Showing showing = Showing::Nothing;
    float showElapsed = 0.0f;
    std::vector<std::function<void()>> pending;
    std::vector<std::function<void()>> delivering;  // reused each pump
};

}  // namespace engine
