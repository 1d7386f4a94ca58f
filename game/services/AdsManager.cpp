#include "game/services/AdsManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Find.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/PlatformServices.h"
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
// Looked up, not made: the wrapper may resume the game while the run shuts down.
engine::AudioSource* Music()
{
    AudioManager* audio = engine::FindObjectOfType<AudioManager>();
    return audio ? audio->bgm.Get() : nullptr;
}
}  // namespace

void AdsManager::Awake()
{
    instance = this;
    engine::DontDestroyOnLoad(GetSceneObject());
    // The SDK calls back inside a later frame; the handle makes a callback after this wrapper's end do nothing.
    const engine::Ref<AdsManager> self(this);
    const auto resume = [self] {
        if (AdsManager* ads = self.Get()) ads->ResumeGame();
    };
    engine::AdListener listener;
    listener.onRewardedVideoRewarded = [self](const engine::AdPlacement&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardedVideoReceivedRewardEvent();
    };
    listener.onRewardedVideoClosed = resume;
    listener.onRewardedVideoShowFailed = [resume](const engine::AdError&) { resume(); };
    listener.onInterstitialClosed = resume;
    listener.onInterstitialShowFailed = [resume](const engine::AdError&) { resume(); };
    engine::PlatformServices::Get().GetAds().SetListener(std::move(listener));
}

void AdsManager::OnDestroy()
{
    ResumeGame();
    if (instance.Get() == this) instance.Reset();
}

bool AdsManager::IsVideoReady() const { return engine::PlatformServices::Get().GetAds().IsRewardedVideoAvailable(); }

void AdsManager::ShowVideo()
{
    HoldGame();
    engine::PlatformServices::Get().GetAds().ShowRewardedVideo();
}

void AdsManager::ShowInterstitial()
{
    engine::AdProvider& ads = engine::PlatformServices::Get().GetAds();
    if (!ads.IsInterstitialReady()) return;
    AnalyticsEventManager::Instance()->SendEvent("ad", {{"id", "Interstitial"}, {"type", "0"}});
    HoldGame();
    ads.ShowInterstitial();
}

void AdsManager::HoldGame()
{
    if (holding) return;
    holding = true;
    heldTimeScale = engine::Time::TimeScale();
    engine::Time::SetTimeScale(0.0f);
    // The music source is silenced directly: AudioManager::MuteBgm would store the player's setting.
    if (engine::AudioSource* music = Music()) music->SetVolume(0.0f);
}

void AdsManager::ResumeGame()
{
    if (!holding) return;
    holding = false;
    engine::Time::SetTimeScale(heldTimeScale);
    const SystemData& settings = SaveData::Instance().SystemData;
    if (engine::AudioSource* music = Music()) music->SetVolume(settings.MuteBgm ? 0.0f : settings.BgmVolume);
}

void AdsManager::OnRewardedVideoReceivedRewardEvent()
{
    MediumManager* medium = MediumManager::Instance();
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
        return;
    }
    AnalyticsEventManager::Instance()->SendEvent("ad", {{"id", PurposeTexts[code - 1]}, {"type", "1"}});
}

}  // namespace game
