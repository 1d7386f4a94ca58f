/*
 * Shows the level pass as a recycled list and opens its premium track once a purchase succeeds.
 * Start wires the buttons, builds the list and subscribes to the purchase event, while OnEnter
 * handles a show and redraws rows that already exist. The saved Senior flag is the shared state:
 * CloseClick sets it when the event arrives, and ShowSenior turns it into visible objects.
 */
#include "game/menus/progression/UILevelPermitPanel.h"

#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/progression/LevelPassRules.h"
#include "game/menus/progression/LevelPermit.h"

#include <functional>

namespace game {

void UILevelPermitPanel::Start()
{
    ShowSenior(SaveData::Instance().Senior);
    BindClick(_buyButtonOpen, this, std::mem_fn(&UILevelPermitPanel::BuyHighPermit));
    BindClick(_closeButton, this, std::mem_fn(&UILevelPermitPanel::ClosePanel));
    BindClick(btn_Back, this, std::mem_fn(&UILevelPermitPanel::ClosePanel));
    Init();
    // The callback holds this panel, so OnDestroy has to take it back. The listening flag covers a
    // panel destroyed before Start ran, which has nothing to remove.
    EventCenter::AddListener(EventTypeEnum::PermitBuySuccessCallBack,
                             CallBack<>(this, &UILevelPermitPanel::CloseClick));
    listening = true;
}

void UILevelPermitPanel::OnDestroy()
{
    if (listening)
        EventCenter::RemoveListener(EventTypeEnum::PermitBuySuccessCallBack,
                                    CallBack<>(this, &UILevelPermitPanel::CloseClick));
}

void UILevelPermitPanel::OnEnter()
{
    PanelLook::ShowPopping(*this, canvasGroup, _panel.Get());
    // A show that comes before Start has built the list finds no created items and skips the
    // redraw.
    if (_rankReward_List && _rankReward_List->GetCreatedItemCount() > 0) Fresh();
}

void UILevelPermitPanel::ClosePanel()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    UIBase::ClosePanel();
}

void UILevelPermitPanel::Init()
{
    if (engine::RecyclingListView* list = _rankReward_List.Get())
        list->InitListView(LevelPassRules::Levels, [this](engine::RecyclingListView& view, int index) {
            return OnGetItemByIndex(view, index);
        });
}

engine::RecyclingListItem* UILevelPermitPanel::OnGetItemByIndex(engine::RecyclingListView& listView, int index)
{
    if (index < 0 || index >= LevelPassRules::Levels) return nullptr;
    engine::RecyclingListItem* item = listView.NewListViewItem("RankReward_List");
    LevelPermit* row = item ? item->GetComponent<LevelPermit>() : nullptr;
    if (!row) return item;
    // Items are reused for other indexes as the list scrolls, so the row's setup runs once per
    // item and Fresh runs on every binding.
    if (!item->isInitHandlerCalled) {
        item->isInitHandlerCalled = true;
        row->Init();
    }
    row->Fresh(index);
    return item;
}

void UILevelPermitPanel::Fresh()
{
    if (_rankReward_List) _rankReward_List->RefreshAllShownItem();
}

void UILevelPermitPanel::BuyHighPermit()
{
    AudioManager::Instance()->PlaySound(AudioType::click);
    MediumManager* medium = MediumManager::Instance();
    // The purchase panel takes no argument here, so the product is put into MediumManager before
    // the push.
    medium->purchaseData = medium->PermitPurchaseData;
    UIManager::Instance()->PushPanel(UIPanelType::UIPurchasePanel);
}

void UILevelPermitPanel::CloseClick()
{
    SaveData& save = SaveData::Instance();
    // A repeated success event stops here, with the flag and the rows already up to date.
    if (save.Senior) return;
    save.Senior = true;
    ShowSenior(true);
    Fresh();
}

void UILevelPermitPanel::ShowSenior(bool unlocked)
{
    if (_seniorOpen) _seniorOpen->SetActive(unlocked);
    if (_seniorClose) _seniorClose->SetActive(!unlocked);
    if (_buyButtonOpen) _buyButtonOpen->GetSceneObject()->SetActive(!unlocked);
}

}  // namespace game
