/*
 * Fills one gun card of the arsenal from a gun's table data and the player's saved record of it,
 * and handles its two buttons. Init stores both, then SetShowState switches the card between its
 * owned and not-owned looks and, for an owned gun, refreshes level, card bar and stat bars. After
 * a successful purchase BuyGun reads the saved record again, redraws and goes on into
 * SelectWeapon, which writes the main weapon to the player data, moves the highlight through
 * MediumManager and broadcasts the change. Init has to store a gun before SetShowState runs, as
 * that reads the gun data unchecked.
 */
#include "game/menus/arsenal/WeaponItem.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/GunPurchase.h"
#include "game/menus/arsenal/GunUpgradeRules.h"

#include <cstdio>
#include <functional>

namespace game {

namespace {
void SetShown(const engine::Ref<engine::SceneObject>& object, bool shown)
{
    if (object) object->SetActive(shown);
}
void SetBar(engine::SceneObject* parent, int child, float value)
{
    // Only the upper bound is tested, so child must not be negative. A missing bar or slider is
    // skipped and the other bars still get their values.
    if (!parent || child >= parent->GetTransform()->GetChildCount()) return;
    engine::Transform* bar = parent->GetTransform()->GetChild(child)->Find("Slider");
    if (!bar) return;
    if (auto* slider = bar->GetSceneObject()->GetComponent<engine::Slider>()) slider->SetValue(value);
}
std::string LevelPrefix() { return MediumManager::Instance()->LocalTextOr("1353", "LV."); }
}  // namespace

std::string WeaponItem::LevelText(int level, std::string_view prefix)
{
    // Two digits are the minimum, not a limit: 7 becomes "07" and 123 stays "123".
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", level);
    return std::string(prefix) + digits;
}

std::string WeaponItem::CardText(int cards, int level)
{
    const int top = MediumManager::Instance()->WeaponPropRange->WeaponMaxLevel;
    const int need = MediumManager::Instance()->WeaponPropRange->UpgradeCards(level);
    // A saved level above the maximum also reads MAX. With 3 cards at a level that needs 10 the
    // text is "3/10".
    return std::to_string(cards) + "/" +
           (level >= top ? MediumManager::Instance()->LocalTextOr("1283", "MAX") : std::to_string(need));
}

void WeaponItem::Start() { BindClick(btn_Select, this, std::mem_fn(&WeaponItem::SelectWeapon)); }

void WeaponItem::Init(std::shared_ptr<GunData> gun)
{
    data = std::move(gun);
    if (!data) return;
    GunID = data->ID;
    // Init may run again with another gun, so the flag limits the binding to one per card. BuyGun
    // reads data when clicked and so buys the gun shown at that moment.
    if (!buyWired) {
        BindClick(btn_Buy, this, std::mem_fn(&WeaponItem::BuyGun));
        buyWired = true;
    }
    // Must come before SetShowState, which decides ownership from this record. Without a record
    // the level reads 0.
    saveGun = GunUpgradeRules::SavedGun(SaveData::Instance(), GunID);
    if (text_Level) text_Level->text = LevelText(saveGun ? saveGun->GunLevel : 0, LevelPrefix());
    if (text_Name) text_Name->text = data->ShowName;
    price = data->Price;
    if (text_Money)
        text_Money->text =
            data->Price == 0 ? MediumManager::Instance()->LocalTextOr("1282", "FREE") : std::to_string(data->Price);
    SetShowState();
    SetSelected(false);
}

void WeaponItem::SetShowState()
{
    SetShown(newBg, false);
    const auto sprite = MediumManager::Instance()->GetGunSprite(data->GunName);
    if (engine::Image* icon = weaponIcon.Get()) {
        icon->sprite = sprite;
        icon->GetSceneObject()->SetActive(sprite != nullptr);
    }
    if (!sprite) SetShown(newBg, true);
    // A record alone does not count as owned; its GunHave flag must be set too.
    const bool owned = saveGun && saveGun->GunHave;
    if (owned) FreshCardInfo();
    SetShown(Activated, owned);
    if (btn_Select) btn_Select->GetSceneObject()->SetActive(owned);
    if (btn_Buy) btn_Buy->GetSceneObject()->SetActive(!owned);
    SetShown(unknowBg, !owned);
}

void WeaponItem::FreshCardInfo()
{
    if (!saveGun) return;
    const auto& range = *MediumManager::Instance()->WeaponPropRange;
    const int level = saveGun->GunLevel;
    const bool top = level >= range.WeaponMaxLevel;
    if (text_Cardnum) text_Cardnum->text = CardText(saveGun->GunCardNum, level);
    // At the top level the bar is simply full and no division takes place. Below it, 5 cards of 10
    // fill 0.5, while 12 of 10 give 1.2, which still lights scanLight.
    const float fill =
        top ? 1.0f : static_cast<float>(saveGun->GunCardNum) / static_cast<float>(range.UpgradeCards(level));
    if (slider_Card) slider_Card->SetValue(fill);
    SetShown(scanLight, fill >= 1.0f);
    if (text_Level) text_Level->text = LevelText(level, LevelPrefix());
    FreshGunPropInfo();
}

void WeaponItem::FreshGunPropInfo()
{
    engine::SceneObject* bars = PropParent.Get();
    // Must match the child order under PropParent, since one index picks both the bar and the
    // stat.
    constexpr PropEnum Order[] = {PropEnum::Firepower, PropEnum::Ammunition, PropEnum::CriticalStrike,
                                  PropEnum::Accuracy};
    for (int i = 0; i < 4; ++i)
        SetBar(bars, i, GunUpgradeRules::StatShare(GunID, Order[i]));
}

void WeaponItem::SetSelected(bool selected) { SetShown(image_Select, selected); }

void WeaponItem::SelectWeapon()
{
    AudioManager* audio = AudioManager::Instance();
    if (!saveGun || !saveGun->GunHave) {
        audio->PlaySound(AudioType::wrong);
        return;
    }
    audio->PlaySound(AudioType::equip);
    PlayerData& player = SaveData::Instance().PlayerData;
    // Choosing the gun already in the main slot ends here, after the equip sound, with no
    // highlight change and no broadcast.
    if (player.MainWeapon == GunID) return;
    // Keeps one gun from filling both slots, and has to run before MainWeapon is overwritten. With
    // main 3 and sub 5, choosing 5 gives main 5 and sub 3.
    if (player.SubWeapon == GunID) player.SubWeapon = player.MainWeapon;
    player.MainWeapon = GunID;
    SetShown(newBg, false);
    MediumManager* medium = MediumManager::Instance();
    // The old card loses its highlight before this one gains it, so a card that is both old and
    // new still ends up highlighted.
    if (engine::SceneObject* old = medium->SelectWeaponItem.Get())
        if (auto* card = old->GetComponent<WeaponItem>()) card->SetSelected(false);
    medium->SelectWeaponItem = GetSceneObject();
    SetSelected(true);
    // Sent once the player data and SelectWeaponItem hold the new gun, so listeners that read them
    // find the new choice.
    EventCenter::Broadcast(EventTypeEnum::SelectMyWeapon);
    EventCenter::Broadcast(EventTypeEnum::FreshAllShowPaint);
}

void WeaponItem::BuyGun()
{
    if (!data || !GunPurchase::Buy(data)) return;
    // The record from Init may be null for a gun not owned then. SetShowState and SelectWeapon
    // both test saveGun, so it is fetched again before either runs.
    saveGun = GunUpgradeRules::SavedGun(SaveData::Instance(), GunID);
    SetShowState();
    SelectWeapon();
}

}  // namespace game
