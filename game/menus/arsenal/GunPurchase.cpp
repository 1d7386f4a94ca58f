/*
 * Decides how a gun is paid for and carries the purchase out. Paid guns are charged at once and
 * lead to the reward panel; free ones leave their details in MediumManager and start a video.
 * Either way the chosen gun is passed on through WeaponStoreSelectGunData.
 */
#include "game/menus/arsenal/GunPurchase.h"

#include "engine/core/Log.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"

namespace game::GunPurchase {

namespace {
// The rewarded video's purpose code for a free shop gun.
constexpr int FreeShopGunVideo = 4;
}  // namespace

Currency CurrencyOf(const GunData& gun)
{
    // Price is tested before Star, so a star-1 gun priced 0 is a video gun, not a money one.
    if (gun.Price == 0) return Currency::Video;
    return gun.Star == 1 ? Currency::Money : Currency::Gold;
}

bool Buy(const std::shared_ptr<GunData>& gun, engine::SceneObject* freeCard)
{
    if (!gun) return false;
    MediumManager* medium = MediumManager::Instance();
    const Currency currency = CurrencyOf(*gun);
    if (currency == Currency::Video) {
        // The gun, card and purpose code are stored before ShowVideo, so they are in place
        // whenever the reward arrives.
        medium->WeaponStoreSelectGunData = gun;
        medium->FreeWeaponItem = freeCard;
        medium->WhitchAds = FreeShopGunVideo;
        medium->ShowVideo();
        return false;
    }
    GameManager* manager = GameManager::Instance();
    const bool paid = currency == Currency::Money ? manager->ChangePlayerMoney(-gun->Price, 2)
                                                  : manager->ChangePlayerGold(-gun->Price, 2);
    if (!paid) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        engine::Log::Info("钱不够");
        return false;
    }
    AudioManager::Instance()->PlaySound(AudioType::buy);
    // Set before the panel is pushed, so the panel can find the gun as it opens.
    medium->WeaponStoreSelectGunData = gun;
    UIManager::Instance()->PushPanel(UIPanelType::UIWeaponRewardPanel);
    return true;
}

}  // namespace game::GunPurchase
