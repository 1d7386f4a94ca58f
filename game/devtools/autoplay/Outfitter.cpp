/*
 * Spends the player's savings by working the menu panels, one small action per call to Step. The
 * stages run in order: buy guns, pick and upgrade the main gun, wear better equipment, return to
 * the home tab. Only the stage and its tap count carry over between calls; each stage works out
 * its next goal afresh from the game's data and the panel on top, and moves on when no goal is
 * left or a needed press fails. Step returns true while the round goes on.
 */
#include "game/devtools/autoplay/Outfitter.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/devtools/autoplay/PanelButtons.h"
#include "game/framework/data/GunData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/Draggable.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/EquipStore.h"
#include "game/menus/arsenal/GunPurchase.h"
#include "game/menus/arsenal/GunUpgradeRules.h"
#include "game/menus/arsenal/UIEquipPanel.h"
#include "game/menus/arsenal/UIWeaponPanel.h"
#include "game/menus/arsenal/UIWeaponStore.h"
#include "game/menus/arsenal/WeaponItem.h"
#include "game/menus/arsenal/WeaponStorItem.h"
#include "game/menus/progression/UIMainPanel.h"

#include <algorithm>

namespace game {
namespace {

constexpr int TapsPerStage = 24;

template <class Panel>
Panel* Top()
{
    return dynamic_cast<Panel*>(UIManager::Instance()->GetTopObj());
}

// A gun whose currency is Video never counts as affordable, so the shop stage passes it over.
bool Affordable(const GunData& gun)
{
    const PlayerData& player = SaveData::Instance().PlayerData;
    switch (GunPurchase::CurrencyOf(gun)) {
    case GunPurchase::Currency::Money:
        return player.PlayerMoney >= gun.Price;
    case GunPurchase::Currency::Gold:
        return player.PlayerGold >= gun.Price;
    case GunPurchase::Currency::Video:
        break;
    }
    return false;
}

// Strengthen acts as a percentage on the base stat: a stat of 50 with Strengthen 20 gives 60.
float Strength(const EquipData& piece) { return piece.KindStat() * (1.0f + piece.Strengthen * 0.01f); }

bool CanUpgradeMainGun()
{
    const SaveData& save = SaveData::Instance();
    const auto gun = GunUpgradeRules::SavedGun(save, save.PlayerData.MainWeapon);
    const auto& range = *MediumManager::Instance()->WeaponPropRange;
    return gun && gun->GunLevel < range.WeaponMaxLevel && gun->GunCardNum >= range.UpgradeCards(gun->GunLevel) &&
           save.PlayerData.PlayerMoney >= GunUpgradeRules::UpgradeCost(gun->GunLevel);
}

bool Press(const engine::Ref<engine::Button>& button) { return button && ClickThroughEventSystem(*button); }

}  // namespace

// Firepower 30 every 0.1 s rates 300. An interval of zero or less rates 0 instead of dividing,
// which keeps such a gun from being bought.
float Outfitter::HitRate(float firepower, float shotInterval)
{
    return shotInterval > 0.0f ? firepower / shotInterval : 0.0f;
}

// The bar rises with each better gun, so the strongest affordable one wins: with 200 owned and
// 250, 300 and an unaffordable 400 on sale, it returns the 300. Null means nothing on sale is an
// improvement.
std::shared_ptr<GunData> Outfitter::GunToBuy()
{
    MediumManager* medium = MediumManager::Instance();
    float toBeat = 0.0f;
    // Table values on both sides: a gun is bought for what it is, not against the owned guns' levels or wear.
    for (const auto& gun : medium->GetAlreadyHasGunList())
        if (gun) toBeat = std::max(toBeat, HitRate(gun->Firepower, gun->ShotSpeed));
    std::shared_ptr<GunData> best;
    for (const auto& gun : UIWeaponStore::ForSale(medium->GetGunDatas())) {
        if (!gun || !Affordable(*gun)) continue;
        const float rate = HitRate(gun->Firepower, gun->ShotSpeed);
        if (rate > toBeat) {
            toBeat = rate;
            best = gun;
        }
    }
    return best;
}

int Outfitter::BestOwnedGun()
{
    MediumManager* medium = MediumManager::Instance();
    const int main = SaveData::Instance().PlayerData.MainWeapon;
    const auto rateOf = [medium](int gunID) {
        const GunPropValue value = medium->GetGunFinalPropValueByID(gunID);
        return HitRate(value.firepower, value.shotRate);
    };
    int best = main;
    // Starting from the main gun keeps it on a tie. If it has no save entry, -1 lets any owned gun
    // replace it, even one rated 0.
    float bestRate = GunUpgradeRules::SavedGun(SaveData::Instance(), main) ? rateOf(main) : -1.0f;
    for (const auto& gun : medium->GetAlreadyHasGunList()) {
        const auto saved = gun ? GunUpgradeRules::SavedGun(SaveData::Instance(), gun->ID) : nullptr;
        if (!saved || !saved->GunHave) continue;
        if (const float rate = rateOf(gun->ID); rate > bestRate) {
            bestRate = rate;
            best = gun->ID;
        }
    }
    return best;
}

// Picks the largest gain over what is worn in the same slot, not the strongest piece: 60 over a
// worn 50 gains 10, so a 15 for an empty slot goes first.
std::shared_ptr<EquipData> Outfitter::PieceToWear()
{
    std::shared_ptr<EquipData> best;
    float gain = 0.0f;
    for (const auto& piece : EquipStore::Bag()) {
        if (!piece) continue;
        const auto worn = EquipStore::WornItem(piece->EquipEnum);
        if (const float more = Strength(*piece) - (worn ? Strength(*worn) : 0.0f); more > gain) {
            gain = more;
            best = piece;
        }
    }
    return best;
}

bool Outfitter::Step()
{
    // Keeps a stage that makes no headway from holding up the battle: its 25th call moves on and
    // runs the next stage at once. In Done it ends the round even if the home tab never came up.
    if (++taps > TapsPerStage) {
        if (stage == Stage::Done) return false;
        Next(Stage(int(stage) + 1));
    }
    switch (stage) {
    case Stage::Shop:
        return ShopStep();
    case Stage::Arsenal:
        return ArsenalStep();
    case Stage::Equipment:
        return EquipmentStep();
    case Stage::Done:
        break;
    }
    // Back on the home tab, where the battle starts.
    return Open(UIPanelType::UIMainContentPanel);
}

void Outfitter::Next(Stage next)
{
    stage = next;
    taps = 0;
}

bool Outfitter::ShopStep()
{
    const std::shared_ptr<GunData> gun = GunToBuy();
    if (!gun) {
        Next(Stage::Arsenal);
        return true;
    }
    if (Open(UIPanelType::UIWeaponStore)) return true;
    UIWeaponStore* store = Top<UIWeaponStore>();
    if (!store) return true;  // the new-gun panel is still closing
    for (const auto& card : store->weaponStorItems)
        if (card && card->data && card->data->ID == gun->ID && card->GetSceneObject()->IsActiveInHierarchy() &&
            Press(card->btn_Buy))
            return true;
    Next(Stage::Arsenal);  // not on sale in this menu visit's list
    return true;
}

bool Outfitter::ArsenalStep()
{
    const int best = BestOwnedGun();
    PlayerData& player = SaveData::Instance().PlayerData;
    // A better gun is picked before any upgrade, because upgrades go to whichever gun is the main
    // one.
    const bool pick = best != player.MainWeapon;
    if (!pick && !CanUpgradeMainGun()) {
        if (UIWeaponPanel* arsenal = Top<UIWeaponPanel>()) arsenal->ClosePanel();
        Next(Stage::Equipment);
        return true;
    }
    if (Open(UIPanelType::UIWeaponPanel)) return true;
    UIWeaponPanel* arsenal = Top<UIWeaponPanel>();
    if (!arsenal) return true;
    if (!pick) {
        if (!Press(arsenal->btn_Upgrade)) Next(Stage::Equipment);
        return true;
    }
    for (const auto& card : arsenal->weaponItems)
        if (card && card->GunID == best && Press(card->btn_Select)) return true;
    arsenal->ClosePanel();
    Next(Stage::Equipment);
    return true;
}

bool Outfitter::EquipmentStep()
{
    const std::shared_ptr<EquipData> piece = PieceToWear();
    UIEquipPanel* panel = Top<UIEquipPanel>();
    if (!piece) {
        if (panel) panel->ClosePanel();
        Next(Stage::Done);
        return true;
    }
    if (Open(UIPanelType::UIEquipPanel)) return true;
    if (!panel) return true;
    // Wearing a piece takes two steps: one taps its cell, and a later one finds it chosen here and
    // presses equip.
    if (const EquipItem* chosen = panel->NowClickEquip.Get(); chosen && chosen->equipData == piece) {
        if (!Press(panel->btn_Equip)) Next(Stage::Done);
        return true;
    }
    for (Draggable* cell : panel->GetSceneObject()->GetComponentsInChildren<Draggable>()) {
        const EquipItem* card = cell->equipItem.Get();
        if (card && card->equipData == piece && card->GetGridEnum() == GridEnum::Grid &&
            TapThroughEventSystem(*cell->GetSceneObject()))
            return true;
    }
    panel->ClosePanel();  // the piece is not in a shown cell
    Next(Stage::Done);
    return true;
}

bool Outfitter::OnTop(UIPanelType panel)
{
    const UIManager* manager = UIManager::Instance();
    const UIBase* shown = manager->GetUI(panel);
    // Without the null test, a missing panel and an empty top would compare equal.
    return shown && shown == manager->GetTopObj();
}

// True means the panel was not on top and this step went on asking for it, so callers return and
// look again next step. With no main panel to ask, it still returns true and the tap limit ends
// the wait.
bool Outfitter::Open(UIPanelType panel)
{
    if (OnTop(panel)) return false;
    if (UIMainPanel* frame = UIMainPanel::Instance.Get()) frame->OpenPanel(static_cast<int>(panel));
    return true;
}

}  // namespace game
