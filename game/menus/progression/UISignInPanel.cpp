/*
 * Shows the day items of the sign-in and keeps them up to date. The first OnEnter hands the items
 * their guns through InitSet; each OnEnter then shows the 3D weapons and refreshes the items, and
 * ClosePanel puts the weapons away again. While the panel is enabled, the FreshSignInReward event
 * repeats the refresh.
 */
#include "game/menus/progression/UISignInPanel.h"

#include "engine/core/Log.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"

#include <functional>

namespace game {

void UISignInPanel::Start() { BindClick(btn_Back, this, std::mem_fn(&UISignInPanel::ClosePanel)); }

void UISignInPanel::OnEnable()
{
    EventCenter::AddListener(EventTypeEnum::FreshSignInReward, CallBack<>(this, &UISignInPanel::FreshRewardList));
}

void UISignInPanel::OnDisable()
{
    EventCenter::RemoveListener(EventTypeEnum::FreshSignInReward, CallBack<>(this, &UISignInPanel::FreshRewardList));
}

void UISignInPanel::OnEnter()
{
    PanelLook::ShowPopping(*this, canvasGroup, _panel.Get());
    // InitSet has to come before the steps below, which work on items that have been through Init.
    // The flag keeps later openings from repeating it.
    if (!initialised) {
        initialised = true;
        InitSet();
    }
    for (const auto& day : _rewardList)
        if (SignInItem* item = day.Get()) item->Show3DWeapon();
    FreshRewardList();
}

void UISignInPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

void UISignInPanel::ClosePanel()
{
    UIBase::ClosePanel();
    AudioManager::Instance()->PlaySound(AudioType::click);
    for (const auto& day : _rewardList)
        if (SignInItem* item = day.Get()) item->Close3DWeapon();
}

void UISignInPanel::InitSet()
{
    const auto& guns = MediumManager::Instance()->GetGunDatas();
    // Stops at the shorter of the two lists, so an item beyond the last day gun is left without
    // Init.
    for (std::size_t i = 0; i < _rewardList.size() && i < std::size(DayGuns); ++i) {
        std::shared_ptr<GunData> gun;
        for (const auto& row : guns)
            if (row && row->ID == DayGuns[i]) {
                gun = row;
                break;
            }
        // A gun missing from the table is logged, but the day's item still gets its Init, with a
        // null gun.
        if (!gun) engine::Log::Error("The sign-in's gun " + std::to_string(DayGuns[i]) + " is not in the gun table");
        if (SignInItem* item = _rewardList[i].Get()) item->Init(gun, static_cast<int>(i), i == 0);
    }
}

void UISignInPanel::FreshRewardList()
{
    for (std::size_t i = 0; i < _rewardList.size(); ++i)
        if (SignInItem* item = _rewardList[i].Get()) item->FreshItem(static_cast<int>(i));
}

}  // namespace game
