/*
 * Draws one wheel prize, opens it as a reward and lets an extra prize be picked. Init keeps the
 * prize and chooses background, name colour, picture and piece marker by its kind; OpenCard and
 * GetClick then work from that stored prize. OpenCard passes it on through MediumManager, GetClick
 * gives it to the rotate panel, and ConcealSprite either hides an emptied sector or refills it
 * through Init. The flags isConceal and isLucency must be set before ConcealSprite and GetClick,
 * which branch on them.
 */
#include "game/menus/progression/AwardItem.h"

#include "engine/core/Log.h"
#include "engine/render/RenderAssets.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/resources/AssetManager.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/PaintItem.h"
#include "game/menus/progression/RewardCardLook.h"
#include "game/menus/progression/UIRotatePanel.h"
#include "game/menus/progression/WheelRules.h"

#include <functional>
#include <string>

namespace game {

namespace {
// The card background of a prize kind, "Prefabs/UI/Card/<n>".
int BackgroundOf(CardEnum kind)
{
    switch (kind) {
    case CardEnum::EQUIP:
        return 1;
    case CardEnum::WEAPONEQUIP:
        return 2;
    case CardEnum::TATTO:
        return 7;
    default:
        return 6;
    }
}
}  // namespace

void AwardItem::Start() { BindClick(btn_Choose, this, std::mem_fn(&AwardItem::GetClick)); }

void AwardItem::Init(int index, std::shared_ptr<RewardCardItem> card)
{
    _index = index;
    _rewardCardItem = std::move(card);
    if (!_rewardCardItem) return;
    const RewardCardItem& shown = *_rewardCardItem;
    if (text_Name) {
        text_Name->text = RewardCardLook::ShownName(shown);
        text_Name->color = shown.Type == CardEnum::TATTO ? engine::Color::Black() : engine::Color::White();
    }
    if (_Reward)
        _Reward->sprite = AssetManager::LoadAssetsFormResource<engine::Sprite>(
            "Prefabs/UI/Card/" + std::to_string(BackgroundOf(shown.Type)));
    const bool sample =
        RewardCardLook::ShowTattooSample(_tattoItem.Get(), shown.Type == CardEnum::TATTO, shown.TottaID, index);
    if (engine::Image* icon = _rewardImg.Get()) {
        // The tattoo sample and the icon exclude each other: a shown sample leaves the sprite
        // null, which also switches the icon object off.
        const auto sprite = sample ? nullptr : RewardCardLook::ItemPicture(shown);
        icon->GetSceneObject()->SetActive(sprite != nullptr);
        // Weapon pictures get 20 more than the base size, so 120 with the default _InitSize of
        // 100.
        if (sprite) RewardCardLook::FitIcon(*icon, sprite, _InitSize + (shown.Type == CardEnum::WEAPON ? 20.0f : 0.0f));
    }
    const bool pieces = shown.Type == CardEnum::WEAPON || shown.Type == CardEnum::SKILL;
    // The amount is written for each kind of prize, while the marker shows for weapons and skills
    // alone. Both are skipped if either reference is unset.
    if (text_Debris && _Icon) {
        text_Debris->text = std::to_string(WheelRules::CountOf(shown.Type));
        _Icon->SetActive(pieces);
    }
}

void AwardItem::OpenCard()
{
    if (!_rewardCardItem) return;
    AudioManager::Instance()->PlaySound(AudioType::GetBox);
    MediumManager* medium = MediumManager::Instance();
    const RewardCardItem& card = *_rewardCardItem;
    // The prize travels to the panel in these shared fields, so they are filled before PushPanel.
    // Data of the other kinds is overwritten as well, so nothing of an earlier prize stays behind.
    medium->OpenCardType = card.Type;
    medium->CardCount = WheelRules::CountOf(card.Type);
    medium->OpenGunData = card.GunData;
    medium->OpenSkillData = card.SkillData;
    medium->OpenEquipData = card.EquipData;
    medium->OpenWeaponEquipData = card.WeaponEquipData;
    medium->OpenTattoID = card.TottaID;
    medium->isJustOpenCard = true;
    medium->isRewardShowOpen = false;
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
}

void AwardItem::ConcealSprite(const std::shared_ptr<RewardCardItem>& card)
{
    if (_Reward) _Reward->GetSceneObject()->SetActive(!isConceal);
    // The card is used only when the sector is not concealed. Passing the stored _index keeps the
    // new prize in the same place.
    if (!isConceal) Init(_index, card);
}

void AwardItem::GetClick()
{
    // Clicks have no effect, not even a sound, until isLucency is set.
    if (!isLucency) return;
    engine::Log::Info("dianji");
    AudioManager::Instance()->PlaySound(AudioType::Select);
    if (btn_Choose) btn_Choose->GetSceneObject()->SetActive(false);
    if (UIRotatePanel* panel = _uiRotate.Get()) panel->PrizeCut(_rewardCardItem);
    if (_Reward) _Reward->GetSceneObject()->SetActive(false);
}

}  // namespace game
