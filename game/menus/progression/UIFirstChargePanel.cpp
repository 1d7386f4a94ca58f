/*
 * Offers a one-time gift and hands it to the reward-card panel. The first OnEnter draws the gift
 * through InitSet and GetEquipCard and keeps it in _newGunData and _newEquipDataDic, so opening
 * the panel again shows the same one. Get enters the gun in the save itself, queues gun and pieces
 * as cards in MediumManager's RewardCardList and pushes UIGetRewardPanel, which reads that queue.
 * IsFirstChargeDone in the save decides between the claim button and the claimed mark.
 */
#include "game/menus/progression/UIFirstChargePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/save/SaveManager.h"
#include "game/framework/state/GetRewardCommon.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"

#include <functional>

namespace game {

namespace {
// Draws before a widget gives up on finding a slot of its own.
constexpr int MaxDraws = 200;
}  // namespace

void UIFirstChargePanel::Start()
{
    BindClick(btn_Back, this, std::mem_fn(&UIFirstChargePanel::ClosePanel));
    BindClick(btn_Get, this, std::mem_fn(&UIFirstChargePanel::Get));
}

void UIFirstChargePanel::OnEnter()
{
    PanelLook::ShowPopping(*this, canvasGroup, _panel.Get());
    if (!initialised) {
        initialised = true;
        InitSet();
    }
    // Both calls follow InitSet, which creates the preview and picks the gun that ShowClaimState
    // tests.
    ShowPreview(true);
    ShowClaimState();
}

void UIFirstChargePanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UIFirstChargePanel::ShowPreview(bool shown)
{
    if (Weapon3DItem* preview = weapon3DItem.Get()) preview->GetSceneObject()->SetActive(shown);
}

void UIFirstChargePanel::ClosePanel()
{
    UIBase::ClosePanel();
    ShowPreview(false);
    AudioManager::Instance()->PlaySound(AudioType::click);
}

void UIFirstChargePanel::InitSet()
{
    const SaveData& save = SaveData::Instance();
    // Null rows are skipped, and a save without a gun dictionary counts as owning none. When every
    // gun is owned, _newGunData stays null and the gift parts are hidden below.
    for (const auto& gun : MediumManager::Instance()->GetGunDatas())
        if (gun && !(save.SaveGunDataDic && save.SaveGunDataDic->contains(gun->ID))) {
            _newGunData = gun;
            break;
        }
    if (_gunImg) _gunImg->GetSceneObject()->SetActive(_newGunData != nullptr);
    if (_gunName) _gunName->text = _newGunData ? _newGunData->ShowName : std::string();
    if (_equipParent) _equipParent->SetActive(_newGunData != nullptr);
    if (!_newGunData) return;
    if (Weapon3DItem* preview = Weapon3DItem::Create(_newGunData->GunName, nullptr)) {
        preview->GetTransform()->SetPosition({1000.0f, 0.0f, 0.0f});
        preview->SetMat(nullptr);
        preview->SaveCamereRenderTexture(_newGunData->GunName, false);
        weapon3DItem = preview;
        if (_gunImg) _gunImg->texture = preview->GetRenderTexture();
    }
    if (!_equipParent) return;
    engine::Transform* widgets = _equipParent->GetTransform();
    for (int i = 0; i < widgets->GetChildCount(); ++i) {
        engine::SceneObject* widget = widgets->GetChild(i)->GetSceneObject();
        auto* item = widget->GetComponent<ChargeItem>();
        // A child without a ChargeItem is hidden without costing a draw; one whose draws found no
        // new slot is hidden too.
        widget->SetActive(item && GetEquipCard(*item));
    }
}

bool UIFirstChargePanel::GetEquipCard(ChargeItem& item)
{
    for (int draw = 0; draw < MaxDraws; ++draw) {
        std::shared_ptr<EquipData> piece = GetRewardCommon::Instance().GetAEquipData(nullptr, false, 0);
        if (!piece || _newEquipDataDic.contains(piece->EquipEnum)) continue;
        // The piece has to be read before the next line moves it into the dictionary and leaves
        // `piece` empty.
        item.Init(*piece, 1);
        _newEquipDataDic.try_emplace(piece->EquipEnum, std::move(piece));
        return true;
    }
    engine::Log::Error("The first-charge gift found no equipment of another slot; the widget stays empty");
    return false;
}

// With nothing claimed and no gun left to give, neither the button nor the mark shows.
void UIFirstChargePanel::ShowClaimState()
{
    const bool done = SaveData::Instance().IsFirstChargeDone;
    if (btn_Get) btn_Get->GetSceneObject()->SetActive(!done && _newGunData != nullptr);
    if (_claimed) _claimed->SetActive(done);
}

void UIFirstChargePanel::Get()
{
    SaveData& save = SaveData::Instance();
    // The gift is given once.
    if (save.IsFirstChargeDone || !_newGunData) return;
    save.IsFirstChargeDone = true;
    MediumManager* medium = MediumManager::Instance();
    medium->AddGunDataInSaveGunDataDic(*_newGunData);
    medium->isJustOpenCard = false;
    // Makes TakeCards in the reward panel read the queue filled below.
    medium->isRewardShowOpen = true;
    auto gunCard = std::make_shared<RewardCardItem>();
    gunCard->Init(CardEnum::WEAPON, _newGunData, 1);
    medium->RewardCardList.push_back(gunCard);
    int queued = 0;
    for (const auto& [slot, piece] : _newEquipDataDic) {
        // Compared before it is raised, so three pieces pass and a fourth ends the loop; with the
        // gun, one claim queues at most four cards.
        if (queued++ == MaxQueuedPieces) break;
        auto card = std::make_shared<RewardCardItem>();
        card->Init(CardEnum::EQUIP, piece);
        medium->RewardCardList.push_back(card);
    }
    // Runs after both the claim flag and the gun are set, so neither is saved without the other.
    SaveManager::Save();
    ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::newWeapon);
    UIManager::Instance()->PushPanel(UIPanelType::UIGetRewardPanel);
}

}  // namespace game
