#include "game/services/AdsManager.h"

#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/AdProvider.h"
#include "engine/platform/PlatformServices.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/core/EventTypeEnum.h"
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
}  // namespace

void AdsManager::Awake()
{
    instance = this;
    engine::DontDestroyOnLoad(GetSceneObject());
}

void AdsManager::OnDestroy()
{
    if (instance.Get() == this) instance.Reset();
}

bool AdsManager::IsVideoReady() const { return engine::PlatformServices::Get().GetAds().IsRewardedVideoAvailable(); }

void AdsManager::ShowVideo() { engine::PlatformServices::Get().GetAds().ShowRewardedVideo(); }

void AdsManager::ShowInterstitial()
{
    engine::AdProvider& ads = engine::PlatformServices::Get().GetAds();
    if (!ads.IsInterstitialReady()) return;
    AnalyticsEventManager::Instance()->SendEvent("ad", {{"id", "Interstitial"}, {"type", "0"}});
    ads.ShowInterstitial();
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
