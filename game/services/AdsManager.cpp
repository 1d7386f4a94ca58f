/*
 * Shows rewarded videos and interstitials, and freezes the game while one is up. A show call holds
 * the game, and the SDK's closed or show-failed callback resumes it. The reward arrives through a
 * callback of its own and is routed by the purpose code in MediumManager, which the caller must
 * have set by then. Interstitials are loaded after a delay, and each close or failed load
 * schedules the next attempt.
 */
#include "game/services/AdsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/PlatformServices.h"
#include "engine/platform/Settings.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/core/EventTypeEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/services/AnalyticsEventManager.h"

#include <string>
#include <utility>
#include <vector>

namespace game {

namespace {
// The analytics "id" of each rewarded-ad purpose code 1 to 8.
constexpr const char* PurposeTexts[] = {"免费转盘",     "通行证等级奖励", "吃鸡装备收集", "免费武器商店武器获取",
                                        "结算双倍奖励", "签到奖励",       "时间宝箱奖励", "免费武器奖励"};
// The SDK's rewarded-video ad unit.
constexpr const char* RewardedVideoInstance = "rewardedvideo";

// Looked up, not made: the wrapper may resume the game while the run shuts down.
engine::AudioSource* Music()
{
    AudioManager* audio = engine::FindObjectOfType<AudioManager>();
    return audio ? audio->bgm.Get() : nullptr;
}

engine::AdProvider& Sdk() { return engine::PlatformServices::Get().GetAds(); }

std::string ErrorText(const engine::AdError& error)
{
    return " code " + std::to_string(error.code) + ": " + error.description;
}
}  // namespace

void AdsManager::Awake()
{
    instance = this;
    // Keeps the wrapper alive across scene changes, so the listener and the pending load outlast
    // the scene they began in.
    engine::DontDestroyOnLoad(GetSceneObject());
}

void AdsManager::Start()
{
    holding = false;
    Sdk().Init(engine::Settings::Current().GetString("AdAppKey"));
    Sdk().SetListener(MakeListener());
    // The first interstitial load waits waitSecond seconds of game time; the handle is kept so
    // that a reload can cancel it.
    InterstitialC = StartRoutine(WaitSomeTime([this] { myLoadInterstitial(); }));
    Sdk().ValidateIntegration();
}

engine::AdListener AdsManager::MakeListener()
{
    // The SDK calls back inside a later frame; the handle makes a callback after this wrapper's end do nothing.
    const engine::Ref<AdsManager> self(this);
    // Wraps an action so that it receives the live wrapper first and the SDK's own arguments after
    // it. Callbacks that touch the wrapper go through this; those that just log do not need it.
    const auto with = [self](auto action) {
        return [self, action](auto&&... args) {
            if (AdsManager* ads = self.Get()) action(*ads, args...);
        };
    };
    const auto logOnly = [](const char* line) { return [line] { engine::Log::Info(line); }; };
    engine::AdListener listener;
    listener.onRewardedVideoOpened = logOnly("RewardedVideoAdOpenedEvent");
    // Closing releases the game whether or not a reward was earned, then asks for the next video.
    listener.onRewardedVideoClosed = with([](AdsManager& ads) {
        engine::Log::Error("关闭");
        ads.ResumeGame();
        ads.loadRad();
    });
    listener.onRewardedVideoAvailabilityChanged = [](bool available) {
        engine::Log::Info(std::string("RewardedVideoAvailabilityChangedEvent ") + (available ? "True" : "False"));
        engine::Log::Error("=====》》》》  激励视频加载完成");
    };
    listener.onRewardedVideoStarted = logOnly("RewardedVideoAdStartedEvent");
    listener.onRewardedVideoEnded = logOnly("RewardedVideoAdEndedEvent");
    // Grants the reward but does not resume the game; that is left to the closed callback.
    listener.onRewardedVideoRewarded = with([](AdsManager& ads, const engine::AdPlacement& placement) {
        engine::Log::Info("RewardedVideoAdRewardedEvent " + std::to_string(placement.rewardAmount) + " " +
                          placement.rewardName);
        ads.OnRewardedVideoReceivedRewardEvent();
    });
    // No closed callback can be counted on for a video that never opened, so the hold from
    // ShowVideo is released here.
    listener.onRewardedVideoShowFailed = with([](AdsManager& ads, const engine::AdError& error) {
        engine::Log::Info("RewardedVideoAdShowFailedEvent" + ErrorText(error));
        ads.ResumeGame();
    });
    listener.onRewardedVideoClicked = [](const engine::AdPlacement& placement) {
        engine::Log::Info("RewardedVideoAdClickedEvent " + placement.rewardName);
    };
    listener.onInterstitialReady = logOnly("InterstitialAdReadyEvent");
    // Goes through the delayed reload instead of loading at once, so repeated failures are spaced
    // by waitSecond.
    listener.onInterstitialLoadFailed = with([](AdsManager& ads, const engine::AdError& error) {
        engine::Log::Info("InterstitialAdLoadFailedEvent" + ErrorText(error));
        ads.myReloadInterstitial();
    });
    listener.onInterstitialShowSucceeded = logOnly("InterstitialAdShowSucceededEvent");
    listener.onInterstitialShowFailed = with([](AdsManager& ads, const engine::AdError& error) {
        engine::Log::Info("InterstitialAdShowFailedEvent" + ErrorText(error));
        ads.ResumeGame();
    });
    listener.onInterstitialClicked = logOnly("InterstitialAdClickedEvent");
    listener.onInterstitialOpened = logOnly("InterstitialAdOpenedEvent");
    // The reload timer counts game time, so it cannot run down until ResumeGame has restored the
    // time scale.
    listener.onInterstitialClosed = with([](AdsManager& ads) {
        engine::Log::Info("InterstitialAdClosedEvent");
        ads.ResumeGame();
        ads.myReloadInterstitial();
    });
    return listener;
}

void AdsManager::OnDestroy()
{
    // If the wrapper ends during an ad, its callbacks no longer act, so the time scale and music
    // must be restored here.
    ResumeGame();
    // Awake overwrites instance, so a newer wrapper may already hold it; that one must not be
    // cleared.
    if (instance.Get() == this) instance.Reset();
}

bool AdsManager::IsVideoReady() const { return Sdk().IsRewardedVideoAvailable(); }

void AdsManager::ShowVideo()
{
    engine::Log::Error(std::string(IsVideoReady() ? "True" : "False") + "     IsVideoReady");
    // The hold comes before the show call, so a failure reported straight away finds the game held
    // and can release it.
    HoldGame();
    Sdk().ShowRewardedVideo();
}

void AdsManager::ShowInterstitial()
{
    // Without a loaded ad this returns before the hold, as no callback would follow to end it.
    if (!Sdk().IsInterstitialReady()) return;
    // Type 0 marks an interstitial and type 1 a rewarded video. This event is sent before the
    // show, so it counts attempts, including failed ones.
    AnalyticsEventManager::Instance()->SendEvent("ad", {{"id", "Interstitial"}, {"type", "0"}});
    HoldGame();
    Sdk().ShowInterstitial();
}

void AdsManager::loadRad()
{
    // Skips the request while a video is still available.
    if (!Sdk().IsRewardedVideoAvailable()) Sdk().LoadDemandOnlyRewardedVideo(RewardedVideoInstance);
}

void AdsManager::myLoadInterstitial() { Sdk().LoadInterstitial(); }

void AdsManager::myReloadInterstitial()
{
    // Cancels the load still waiting, so that repeated reloads leave one timer running instead of
    // several.
    StopRoutine(InterstitialC);
    InterstitialC = StartRoutine(WaitSomeTime([this] { myLoadInterstitial(); }));
}

engine::Routine AdsManager::WaitSomeTime(std::function<void()> action)
{
    co_await engine::WaitForSeconds(waitSecond);  // game time: it stands while an ad holds the game
    action();
}

engine::Routine AdsManager::DelayLoadInterstitial()
{
    co_await engine::WaitForSeconds(5.0f);
    if (!Sdk().IsInterstitialReady()) myLoadInterstitial();
}

void AdsManager::HoldGame()
{
    // A second hold would save the time scale 0 set by the first, and the later resume would then
    // leave the game frozen.
    if (holding) return;
    holding = true;
    heldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    // The music source is silenced directly: AudioManager::MuteBgm would store the player's setting.
    if (engine::AudioSource* music = Music()) music->SetVolume(0.0f);
}

void AdsManager::ResumeGame()
{
    // Several paths end a hold, such as a closed ad and OnDestroy. The flag lets the first one
    // restore the game and makes the rest do nothing, so a time scale set since then is not
    // overwritten.
    if (!holding) return;
    holding = false;
    // Restores the scale found at the hold instead of 1, so a game that was already paused or
    // slowed stays that way.
    engine::Time::SetTimeScale(heldTimeScale);
    // The volume is read from the player's settings, not saved at the hold; a muted player gets 0
    // back.
    const SystemData& settings = SaveData::Instance().SystemData;
    if (engine::AudioSource* music = Music()) music->SetVolume(settings.MuteBgm ? 0.0f : settings.BgmVolume);
}

void AdsManager::OnRewardedVideoReceivedRewardEvent()
{
    engine::Log::Error("视频奖励");
    MediumManager* medium = MediumManager::Instance();
    // Read when the reward arrives, not when the video was shown, so the code must not change in
    // between. It decides which listener or MediumManager method hands out the reward.
    const int code = medium->WhitchAds;
    switch (code) {
    case 1:
        EventCenter::Broadcast(EventTypeEnum::RewardADRotatePanelFree);
        break;
    case 2:
        medium->PermitVideoReward();
        break;
    case 3:
        EventCenter::Broadcast(EventTypeEnum::CollectChickenEquip);
        break;
    case 4:
        medium->GetFreeWeaponStoreWeapon();
        break;
    case 5:
        EventCenter::Broadcast(EventTypeEnum::GetDoubleCompletedReward);
        break;
    case 6:
        medium->GetSignInReward();
        break;
    case 7:
        EventCenter::Broadcast(EventTypeEnum::GetTimeBoxReward);
        break;
    case 8:
        medium->GetFreeWeapon();
        break;
    default:
        // An unknown code gives no reward and leaves before the table lookup below, which keeps
        // the index within the eight texts.
        return;
    }
    // Codes start at 1 and the table at 0: code 7 takes index 6. A new purpose needs both a case
    // above and a text at the matching place.
    AnalyticsEventManager::Instance()->SendEvent("ad", {{"id", PurposeTexts[code - 1]}, {"type", "1"}});
}

}  // namespace game
