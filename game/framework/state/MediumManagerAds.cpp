/*
 * Requests rewarded videos and interstitials, and pays out the rewards. ShowVideo takes a short
 * lock that Update releases, while the interstitial methods do nothing once the save has ads
 * removed. The reward methods take their input from fields such as PermitLevelIndex,
 * WeaponStoreSelectGunData and signNum, so these must be set before a reward is paid.
 */
#include "game/framework/state/MediumManager.h"

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/core/EventTypeEnum.h"
#include "game/framework/ui/UIManager.h"
#include "game/framework/ui/UIPanelType.h"
#include "game/services/AdsManager.h"

#include <string>

namespace game {

// The lock stands even when no video was ready, so a double tap shows the "no video" tip once.
void MediumManager::ShowVideo()
{
    if (!CanAsk) return;
    CanAsk = false;
    reduceTime = AskTime;
    // A missing ads manager is treated like a video that is not ready: the player gets the tip.
    AdsManager* ads = AdsManager::instance.Get();
    if (ads && ads->IsVideoReady())
        ads->ShowVideo();
    else
        EventCenter::Broadcast<std::string>(EventTypeEnum::ShowTips, std::string("1156"));
}

void MediumManager::ShowInterstitial()
{
    if (SaveData::Instance().SystemData.IsRemoveAD) return;
    interTime += 1;
    // The counter must rise above 0 before an ad is asked for. From -2, three calls give -1, 0 and
    // 1, and the third asks; from the reset value 0, the next call does.
    if (interTime > 0) {
        engine::Log::Info("请求广告。。。。。。。。。。。。。");
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
        interTime = 0;
    }
}

void MediumManager::ShowInterstitialInPanel()
{
    if (SaveData::Instance().SystemData.IsRemoveAD) return;
    // A draw of 0.1 asks for an ad, one of 0.5 does not.
    if (engine::Random::Value() < 0.2f)
        if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
}

void MediumManager::ShowInterstitialInRevive()
{
    if (SaveData::Instance().SystemData.IsRemoveAD) return;
    if (AdsManager* ads = AdsManager::instance.Get()) ads->ShowInterstitial();
}

void MediumManager::PermitVideoReward()
{
    if (engine::SceneObject* open = PermitOpenBtn.Get()) open->SetActive(false);
    if (engine::SceneObject* close = PermitCloseBtn.Get()) close->SetActive(true);
    SaveData& data = SaveData::Instance();
    // Levels count from 1 and the list from 0, so level 1 marks entry 0. A level of 0 gives -1,
    // which the lower bound below rejects before it is used as an index.
    const int index = PermitLevelIndex - 1;
    if (data.IsGetFreeReward && index >= 0 && index < static_cast<int>(data.IsGetFreeReward->size()))
        (*data.IsGetFreeReward)[index] = true;
    else
        engine::Log::Error("The level pass has no free reward of level " + std::to_string(PermitLevelIndex) +
                           "; the gold bars are credited without marking it taken");
    GameManager::Instance()->ChangePlayerGold(PermitGoldCount, 2);
}

void MediumManager::GetFreeWeaponStoreWeapon()
{
    SaveData::Instance().IsUnRevievedFreeWeapon = false;
    AudioManager::Instance()->PlaySound(AudioType::buy);
    UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    if (engine::SceneObject* item = FreeWeaponItem.Get()) item->SetActive(false);
}

void MediumManager::GetFreeWeapon()
{
    AudioManager::Instance()->PlaySound(AudioType::equip);
    // Checked before the pointer is used; without a gun the method ends here, and the reward panel
    // is not popped.
    if (!WeaponStoreSelectGunData) {
        engine::Log::Error("GetFreeWeapon has no gun to grant; nothing is given");
        return;
    }
    AddGunDataInSaveGunDataDic(*WeaponStoreSelectGunData);
    // The gun is added to the save first, so the main weapon names an owned gun by the time
    // listeners hear of the change.
    SaveData::Instance().PlayerData.MainWeapon = WeaponStoreSelectGunData->ID;
    EventCenter::Broadcast(EventTypeEnum::FreshMainWeapon);
    UIManager::Instance()->PopPanel("UIWeaponRewardPanel");
}

void MediumManager::GetSignInReward()
{
    SaveData& data = SaveData::Instance();
    // Date and number are stored before the broadcast, so listeners that refresh the sign-in view
    // read the new values.
    data.SignDate = engine::DateTime::Now();
    data.SignNum = signNum;
    EventCenter::Broadcast(EventTypeEnum::FreshSignInReward);
    if (data.SignNum == 3) data.IsSignInAllDone = true;
    UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
}

}  // namespace game
