/*
 * Simulates an ad network with timers that advance only in Pump. Requests change the load and show
 * states at once, but their results are queued and reach the listener from Pump, so no callback
 * runs inside a show or load call. A rewarded video starts loading at Init and again after each
 * showing, whereas an interstitial loads only on request. The two kinds share one showing state,
 * so one ad at a time can be on screen.
 */
#include "engine/platform/DesktopAdProvider.h"
#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {
bool IsAppKey(std::string_view key)
{
    // The cast is needed because isxdigit must not get a negative value, which a plain char can be
    // for bytes above 127.
    return key.size() == 8 &&
           std::all_of(key.begin(), key.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); });
}

template <class... Params, class... Args>
void Call(const std::function<void(Params...)>& callback, Args&&... args)
{
    // A listener may leave callbacks unset, and calling an empty std::function would throw.
    if (callback) callback(std::forward<Args>(args)...);
}
}  // namespace

DesktopAdConfig DesktopAdConfig::FromSettings(const Settings& settings)
{
    DesktopAdConfig config;
    config.fill = settings.GetBool("AdFill", config.fill);
    // A negative time is raised to 0, so a load time of -3 ends the load at the next pump that
    // moves time forward.
    config.loadSeconds = std::max(0.0f, settings.GetFloat("AdLoadSeconds", config.loadSeconds));
    config.showSeconds = std::max(0.0f, settings.GetFloat("AdShowSeconds", config.showSeconds));
    config.timeoutSeconds = std::max(0.0f, settings.GetFloat("AdTimeoutSeconds", config.timeoutSeconds));
    return config;
}

DesktopAdProvider::DesktopAdProvider(DesktopAdConfig config) : config(std::move(config)) {}

void DesktopAdProvider::Init(std::string_view appKey)
{
    if (initialised) return;
    // A refused key leaves the provider uninitialised, so a later Init with a well-formed key
    // still works; after a success further calls do nothing.
    if (!IsAppKey(appKey)) {
        Log::Error("The ad application key is not 8 hexadecimal characters; ads stay off");
        return;
    }
    initialised = true;
    Log::Info("Ads: simulated network ready");
    StartRewardedLoad();
}

void DesktopAdProvider::ShowRewardedVideo()
{
    if (!initialised) return QueueShowFailed(Showing::RewardedVideo, {NotInitialised, "ads are not initialised"});
    if (showing != Showing::Nothing)
        return QueueShowFailed(Showing::RewardedVideo, {AlreadyShowing, "an ad is already on screen"});
    if (rewarded != LoadState::Loaded)
        return QueueShowFailed(Showing::RewardedVideo, {NoFill, "no rewarded video is loaded"});
    // Tested before the video is used up, so it stays loaded after this failure and can be shown
    // again.
    if (config.outcome == DesktopAdConfig::ShowOutcome::FailsToShow)
        return QueueShowFailed(Showing::RewardedVideo, {ShowFailed, "the video failed to play"});
    rewarded = LoadState::Empty;
    showing = Showing::RewardedVideo;
    showElapsed = 0.0f;
    // Delivery follows queue order: the listener hears that no video is available before it hears
    // this one open.
    Queue([this] { Call(listener.onRewardedVideoAvailabilityChanged, false); });
    Queue([this] { Call(listener.onRewardedVideoOpened); });
    Queue([this] { Call(listener.onRewardedVideoStarted); });
}

void DesktopAdProvider::LoadDemandOnlyRewardedVideo(std::string_view)
{
    if (initialised && rewarded == LoadState::Empty && showing != Showing::RewardedVideo) StartRewardedLoad();
}

void DesktopAdProvider::LoadInterstitial()
{
    if (!initialised) {
        Queue([this] { Call(listener.onInterstitialLoadFailed, AdError{NotInitialised, "ads are not initialised"}); });
        return;
    }
    // While an interstitial is loading or loaded, a further request is dropped without a callback.
    if (interstitial != LoadState::Empty) return;
    interstitial = LoadState::Loading;
    interstitialLoadLeft = config.loadSeconds;
}

void DesktopAdProvider::ShowInterstitial()
{
    if (!initialised) return QueueShowFailed(Showing::Interstitial, {NotInitialised, "ads are not initialised"});
    if (showing != Showing::Nothing)
        return QueueShowFailed(Showing::Interstitial, {AlreadyShowing, "an ad is already on screen"});
    if (interstitial != LoadState::Loaded)
        return QueueShowFailed(Showing::Interstitial, {NoFill, "no interstitial is loaded"});
    if (config.outcome == DesktopAdConfig::ShowOutcome::FailsToShow)
        return QueueShowFailed(Showing::Interstitial, {ShowFailed, "the interstitial failed to show"});
    interstitial = LoadState::Empty;
    showing = Showing::Interstitial;
    showElapsed = 0.0f;
    Queue([this] { Call(listener.onInterstitialOpened); });
    Queue([this] { Call(listener.onInterstitialShowSucceeded); });
}

void DesktopAdProvider::ValidateIntegration()
{
    Log::Info(std::string("Ads: desktop stand-in, ") + (initialised ? "initialised" : "not initialised") + ", fill " +
              (config.fill ? "on" : "off"));
}

void DesktopAdProvider::Pump(float realSeconds)
{
    // A pause stops the load and show clocks, but queued callbacks are still delivered. Loads
    // advance before the show, so the reload started by a video that ends in this pump waits its
    // full loadSeconds from the next one.
    if (!paused && realSeconds > 0.0f) {
        AdvanceLoads(realSeconds);
        AdvanceShow(realSeconds);
    }
    // Callbacks may start new work; what they queue is delivered at the next pump.
    delivering.swap(pending);
    for (auto& event : delivering)
        event();
    delivering.clear();
}

void DesktopAdProvider::Close()
{
    // With showSeconds at 5, closing after 3 queues just the closed callback. A hanging ad does
    // not count as watched, however long it has been up.
    if (showing == Showing::RewardedVideo)
        FinishRewarded(config.outcome == DesktopAdConfig::ShowOutcome::Plays && showElapsed >= config.showSeconds);
    else if (showing == Showing::Interstitial)
        FinishInterstitial();
}

void DesktopAdProvider::Click()
{
    // A click is only reported; the ad stays on screen and its clock runs on.
    if (showing == Showing::RewardedVideo)
        Queue([this] { Call(listener.onRewardedVideoClicked, config.placement); });
    else if (showing == Showing::Interstitial)
        Queue([this] { Call(listener.onInterstitialClicked); });
}

void DesktopAdProvider::StartRewardedLoad()
{
    rewarded = LoadState::Loading;
    rewardedLoadLeft = config.loadSeconds;
}

void DesktopAdProvider::AdvanceLoads(float seconds)
{
    // The subtraction sits behind the state test, so the timer runs down only while loading. With
    // 1 second to load and pumps of 0.4 it goes 0.6, 0.2, -0.2 and ends at the third.
    if (rewarded == LoadState::Loading && (rewardedLoadLeft -= seconds) <= 0.0f) {
        if (config.fill) {
            rewarded = LoadState::Loaded;
            Queue([this] { Call(listener.onRewardedVideoAvailabilityChanged, true); });
        } else {
            rewardedLoadLeft = config.loadSeconds;  // the mediation keeps trying for a rewarded video
        }
    }
    if (interstitial == LoadState::Loading && (interstitialLoadLeft -= seconds) <= 0.0f) {
        if (config.fill) {
            interstitial = LoadState::Loaded;
            Queue([this] { Call(listener.onInterstitialReady); });
        } else {
            // Unlike the rewarded video, which retries silently, an interstitial without fill
            // gives up and needs a new LoadInterstitial.
            interstitial = LoadState::Empty;
            Queue([this] { Call(listener.onInterstitialLoadFailed, AdError{NoFill, "no ad to load"}); });
        }
    }
}

void DesktopAdProvider::AdvanceShow(float seconds)
{
    if (showing == Showing::Nothing) return;
    showElapsed += seconds;
    // The natural end is tested before the time-out, so one long pump that passes both counts as
    // played. With showSeconds 90 and a time-out of 60, short pumps end the ad as a failure at
    // about 60.
    const bool ended = config.outcome == DesktopAdConfig::ShowOutcome::Plays && showElapsed >= config.showSeconds;
    if (ended && showing == Showing::RewardedVideo)
        FinishRewarded(true);
    else if (ended)
        FinishInterstitial();
    else if (showElapsed >= config.timeoutSeconds)
        FailShowing({TimedOut, "the ad did not close in time"});
}

void DesktopAdProvider::FinishRewarded(bool watched)
{
    // Cleared before the callbacks are delivered, so the listener can show another ad from one of
    // them. A watched video queues ended, rewarded, closed, or ended, closed, rewarded, depending
    // on rewardOrder; an unwatched one queues closed alone.
    showing = Showing::Nothing;
    if (watched) Queue([this] { Call(listener.onRewardedVideoEnded); });
    const bool rewardFirst = config.rewardOrder == DesktopAdConfig::RewardOrder::RewardThenClose;
    if (watched && rewardFirst) Queue([this] { Call(listener.onRewardedVideoRewarded, config.placement); });
    Queue([this] { Call(listener.onRewardedVideoClosed); });
    if (watched && !rewardFirst) Queue([this] { Call(listener.onRewardedVideoRewarded, config.placement); });
    StartRewardedLoad();
}

void DesktopAdProvider::FinishInterstitial()
{
    showing = Showing::Nothing;
    Queue([this] { Call(listener.onInterstitialClosed); });
}

void DesktopAdProvider::FailShowing(const AdError& error)
{
    // The kind is kept because it is needed after showing is cleared: it picks the callback and
    // decides whether to reload. No closed callback follows a failure.
    const Showing failed = showing;
    showing = Showing::Nothing;
    QueueShowFailed(failed, error);
    if (failed == Showing::RewardedVideo) StartRewardedLoad();
}

void DesktopAdProvider::QueueShowFailed(Showing kind, AdError error)
{
    // The error is captured by value because the caller's object is gone when Pump runs the event.
    // The listener, in contrast, is read at delivery, so one set in the meantime gets the call.
    if (kind == Showing::RewardedVideo)
        Queue([this, error] { Call(listener.onRewardedVideoShowFailed, error); });
    else
        Queue([this, error] { Call(listener.onInterstitialShowFailed, error); });
}

}  // namespace engine
