/*
 * Shows what the player wears and carries, and equips, removes, strengthens or sells the one card
 * that is selected. Start builds the slot cards and the bag grid from EquipStore and subscribes to
 * three events; SetEquipmentActive opens the detail box and stores the card in NowClickEquip, on
 * which the box's buttons then act. Equipping and removing hand the card to a Droppable through
 * SimulationDrag; when the bag cell for a removed item is not on display, the bag and the worn map
 * are written directly. Direct changes to worn equipment are followed by BroadcastWornChanged,
 * once the store is up to date.
 */
#include "game/menus/arsenal/UIEquipPanel.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/ui/RecyclingListItem.h"
#include "game/battle/GameManager.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/CallBack.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/PanelLook.h"
#include "game/menus/arsenal/Draggable.h"
#include "game/menus/arsenal/Droppable.h"
#include "game/menus/arsenal/EquipGrid.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/EquipStore.h"
#include "game/menus/arsenal/RowCopies.h"

#include <functional>

namespace game {

namespace {
using ActiveListener = CallBack<bool, std::shared_ptr<EquipData>, EquipItem*>;

// Every stat without a case of its own shares the default key. ShowEquipAddNum returns before
// asking for None.
const char* StatKey(PlayerPropEnum prop)
{
    switch (prop) {
    case PlayerPropEnum::DEFENSE:
        return "1057";
    case PlayerPropEnum::AGILE:
        return "1128";
    case PlayerPropEnum::HEALTH:
        return "1127";
    default:
        return "1129";
    }
}

std::string Plus(float value) { return "+" + std::to_string(engine::Mathf::RoundToInt(value)); }

// A card's holder is its direct parent, so this must be called while the card still hangs there.
// Null when it has no parent or the parent carries no Draggable.
Draggable* HolderOf(const EquipItem& card)
{
    engine::Transform* holder = card.GetTransform()->GetParent();
    return holder ? holder->GetSceneObject()->GetComponent<Draggable>() : nullptr;
}

int BagCount() { return static_cast<int>(EquipStore::Bag().size()); }
}  // namespace

void UIEquipPanel::Start()
{
    AddGridList();
    SetPropInfo();
    EventCenter::AddListener(EventTypeEnum::SetEquipmentActive,
                             ActiveListener(this, &UIEquipPanel::SetEquipmentActive));
    EventCenter::AddListener(EventTypeEnum::ShowEquipLightTips,
                             CallBack<EquipEnum, bool>(this, &UIEquipPanel::ShowLightTips));
    EventCenter::AddListener(EventTypeEnum::FreshPlayerEquipPropInfo, CallBack<>(this, &UIEquipPanel::FreshPropInfo));
    BindButtons();
}

void UIEquipPanel::OnDestroy()
{
    // Each removal rebuilds the same object and method pair that Start added, so the two lists
    // must change together. A listener left behind would still point at this destroyed panel.
    EventCenter::RemoveListener(EventTypeEnum::SetEquipmentActive,
                                ActiveListener(this, &UIEquipPanel::SetEquipmentActive));
    EventCenter::RemoveListener(EventTypeEnum::ShowEquipLightTips,
                                CallBack<EquipEnum, bool>(this, &UIEquipPanel::ShowLightTips));
    EventCenter::RemoveListener(EventTypeEnum::FreshPlayerEquipPropInfo,
                                CallBack<>(this, &UIEquipPanel::FreshPropInfo));
}

void UIEquipPanel::BindButtons()
{
    BindClick(btn_CloseSmall, this, [](UIEquipPanel& panel) {
        AudioManager::Instance()->PlaySound(AudioType::click);
        // CloseBox itself is silent because OnEnter and the sell and equip paths call it too; the
        // click sound belongs to this button.
        panel.CloseBox();
    });
    BindClick(btn_Equip, this, std::mem_fn(&UIEquipPanel::EquipEquipment));
    BindClick(btn_Strength, this, std::mem_fn(&UIEquipPanel::EquipStrength));
    BindClick(btn_Sell, this, std::mem_fn(&UIEquipPanel::EquipSell));
}

void UIEquipPanel::OnEnter()
{
    PanelLook::Show(*this, canvasGroup);
    if (!save) save = &SaveData::Instance();
    // The bag is sorted again below, so a box left open would name a card that now shows another item.
    CloseBox();
    MediumManager::Instance()->FreshPlayerSpaceEquipList();
    // Started after the bag list is refreshed, so the cells are redrawn from the new order.
    StartRoutine(RefreshBag());
    FreshPropInfo();
}

void UIEquipPanel::OnExit() { PanelLook::Hide(*this, canvasGroup, 0.0f, true); }

engine::Routine UIEquipPanel::RefreshBag()
{
    co_await engine::WaitForSeconds(0.01f);
    if (engine::RecyclingGridView* grid = bagGrid.Get()) {
        grid->RefreshAllShownItem();
        // The bag may have changed size since AddGridList set the grid up, so the count is worked
        // out again on each visit.
        grid->SetListItemCount(EquipStore::CellCount(BagCount()), true);
    }
    // The second wait puts the scrollbar change after the new cell count instead of in the same
    // step.
    co_await engine::WaitForSeconds(0.01f);
    if (engine::Scrollbar* bar = scrollbar.Get()) bar->SetValue(1.0f);
}

void UIEquipPanel::AddGridList()
{
    engine::SceneObject* pool = LeftGridPool.Get();
    if (!pool) return;
    engine::Transform* slots = pool->GetTransform();
    // The child position ties a slot to its silhouette in LeftDark, so reordering the slots means
    // reordering that list. Slots beyond the end of the list keep the sprite they have.
    for (int i = 0; i < slots->GetChildCount(); ++i) {
        engine::SceneObject* slot = slots->GetChild(i)->GetSceneObject();
        LeftGridList.emplace_back(slot);
        if (engine::Transform* tips = slot->GetTransform()->Find("TipsImage"))
            if (auto* image = tips->GetSceneObject()->GetComponent<engine::Image>();
                image && i < static_cast<int>(LeftDark.size()))
                image->sprite = LeftDark[static_cast<std::size_t>(i)];
        const Droppable* droppable = slot->GetComponent<Droppable>();
        // The slot's Droppable decides which kind it takes. This kind is also the key for its
        // light and for the worn item, so two slots of one kind would share a single entry.
        const EquipEnum kind = droppable ? droppable->EquipEnum : EquipEnum::None;
        if (engine::Transform* light = slot->GetTransform()->Find("LightTips")) {
            light->GetSceneObject()->SetActive(false);
            lightTipsDic[kind] = light->GetSceneObject();
        }
        engine::Log::Info(std::string(EnumName(kind)) + " " + std::to_string(static_cast<int>(kind)));
        engine::Log::Info(EquipStore::Worn().contains(kind) ? "True" : "False");
        // An entry in the worn map may exist and hold null, as selling leaves it, so the pointer
        // and not the key decides whether a card is made.
        if (auto worn = EquipStore::WornItem(kind)) AddSlotCard(*slot, std::move(worn));
    }
    if (engine::RecyclingGridView* grid = bagGrid.Get())
        grid->InitGridView(EquipStore::CellCount(BagCount()),
                           [this](engine::RecyclingGridView& view, int index, int row, int column) {
                               return OnGetItemByIndex(view, index, row, column);
                           });
}

// The item must not be null, as the log line already reads it; AddGridList checks that. The card
// is created as a child of the slot, which is what lets HolderOf find the slot's Draggable later.
void UIEquipPanel::AddSlotCard(engine::SceneObject& slot, std::shared_ptr<EquipData> worn)
{
    engine::Log::Info("获取data  " + worn->ToString());
    engine::SceneObject* made = engine::Instantiate(equipItem, slot.GetTransform());
    EquipItem* card = made ? made->GetComponent<EquipItem>() : nullptr;
    if (!card) return;
    made->SetName("EquipItem");
    card->Init(std::move(worn), GridEnum::Equip);
    if (Draggable* draggable = slot.GetComponent<Draggable>()) draggable->Init(card);
}

void UIEquipPanel::SetPropInfo()
{
    propItems = CopyRows<PropItem>(InfoItemPool.Get(), 4);
    FreshPropInfo();
}

void UIEquipPanel::FreshPropInfo()
{
    engine::Log::Info("刷新所有装备信息");
    // The row number is used as the enum value: row 0 shows the stat with value 0, row 3 the one
    // with value 3. Reordering PlayerPropEnum therefore changes which stats appear.
    for (std::size_t i = 0; i < propItems.size(); ++i)
        if (PropItem* row = propItems[i].Get()) row->Init(static_cast<PlayerPropEnum>(i));
}

engine::RecyclingListItem* UIEquipPanel::OnGetItemByIndex(engine::RecyclingGridView& grid, int index, int row,
                                                          int column)
{
    // The count is taken from the bag at each call, so an index past the current cells gets null
    // instead of a cell.
    if (index < 0 || index >= EquipStore::CellCount(BagCount())) return nullptr;
    engine::RecyclingListItem* view = grid.NewListViewItem(CellTemplateName);
    EquipGrid* cell = view ? view->GetSceneObject()->GetComponent<EquipGrid>() : nullptr;
    if (!cell) return view;
    // The grid reuses its views. The card template is handed over once per view, while FreshGrid
    // runs each time because the same view now stands for another index.
    if (!view->isInitHandlerCalled) {
        view->isInitHandlerCalled = true;
        cell->Init(equipItem);
    }
    cell->FreshGrid(index, row, column);
    return view;
}

void UIEquipPanel::SetEquipmentActive(bool active, std::shared_ptr<EquipData> item, EquipItem* card)
{
    if (!active) {
        CloseBox();
        return;
    }
    if (!item || !card) return;
    if (engine::Image* icon = image_Equip.Get())
        icon->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, item->Name);
    if (engine::SceneObject* box = EquipmentPanel.Get()) box->SetActive(true);
    // Must be set before ShowEquipAddNum, which takes the item from this card and not from the
    // arguments.
    NowClickEquip = card;
    OpenID = item->ID;
    ShowEquipAddNum();
    // The label follows the same test as EquipEquipment: a card in a body slot is removed by the
    // button, a card in the bag is equipped.
    if (engine::Text* label = text_Equip.Get())
        label->text = card->GetGridEnum() == GridEnum::Equip ? MediumManager::Instance()->LocalTextOr("1367", "REMOVE")
                                                             : MediumManager::Instance()->LocalTextOr("1052", "EQUIP");
}

void UIEquipPanel::ShowLightTips(EquipEnum kind, bool open)
{
    if (open) {
        if (const auto found = lightTipsDic.find(kind); found != lightTipsDic.end() && found->second)
            found->second->SetActive(true);
        return;
    }
    // Switching off ignores the kind and clears all lights, so the sender need not know which one
    // was lit.
    for (const auto& [key, light] : lightTipsDic)
        if (light) light->SetActive(false);
}

void UIEquipPanel::ShowEquipAddNum()
{
    const EquipItem* card = NowClickEquip.Get();
    const EquipData* item = card ? card->equipData.get() : nullptr;
    if (!item) return;
    // The price comes before the stat check, so an item whose kind has no stat still shows what it
    // sells for.
    if (engine::Text* label = text_SellMoney.Get()) label->text = std::to_string(SellPrice(*item));
    const PlayerPropEnum prop = EquipItem::KindProp(item->EquipEnum);
    if (prop == PlayerPropEnum::None) return;
    const float v = item->KindStat();
    // Strengthen is a percentage: a stat of 40 with Strengthen 15 gives a bonus of 6, shown as
    // +40, +6 and [+46].
    const float bonus = v * item->Strengthen * 0.01f;
    if (mTextAdd* name = _initPropText.Get()) name->SetValue(StatKey(prop), ":");
    if (mTextAdd* name = _EndPropText.Get()) name->SetValue(StatKey(prop), "+:");
    if (engine::Text* label = _InitNumText.Get()) label->text = Plus(v);
    if (engine::Text* label = _AddNumText.Get()) label->text = Plus(bonus);
    // Rounded from the exact sum and not from the two labels: 10.4 with Strengthen 4 shows +10 and
    // +0, yet [+11], as the sum is 10.816.
    if (engine::Text* label = _EndNumText.Get()) label->text = "[" + Plus(v + bonus) + "]";
}

void UIEquipPanel::EquipStrength()
{
    EquipItem* card = NowClickEquip.Get();
    if (!card || !card->equipData) return;
    AudioManager* audio = AudioManager::Instance();
    // The payment comes first, so a refusal leaves the item untouched.
    if (!GameManager::Instance()->ChangePlayerGold(-StrengthenPrice, 2)) {
        audio->PlaySound(AudioType::wrong);
        engine::Log::Info("金条不足。。");
        return;
    }
    audio->PlaySound(AudioType::gradeup);
    if (engine::ParticleSystem* effect = _equipStrengthEffect.Get()) {
        effect->Simulate(0.0f, true, true);
        effect->Play();
    }
    EquipData& item = *card->equipData;
    item.Level += 1;
    // The bonus is rolled anew and replaces the old one, so it can fall, say from 18 to 3, while
    // Level rises with each payment.
    item.Strengthen = engine::Random::Range(1.0f, 20.0f);
    card->Init(card->equipData, card->GetGridEnum());
    // Only worn equipment is announced; strengthening a card in the bag leaves the worn set as it
    // was.
    if (card->GetGridEnum() == GridEnum::Equip) EquipStore::BroadcastWornChanged();
    ShowEquipAddNum();
}

int UIEquipPanel::SellPrice(const EquipData& item)
{
    return engine::Mathf::RoundToInt(item.RadioValue / 50.0f * 10000.0f);
}

void UIEquipPanel::EquipSell()
{
    EquipItem* card = NowClickEquip.Get();
    if (!card || !card->equipData) return;
    _sellMoney = SellPrice(*card->equipData);
    AudioManager::Instance()->PlaySound(AudioType::money);
    // The second argument grows with the price and is at least 1 for a price from 0 up. A
    // RadioValue of 25 sells for 5000 and passes 6; a price of 999 passes 1.
    GameManager::Instance()->ChangePlayerMoney(_sellMoney, _sellMoney / 1000 + 1);
    // Looked up before the card is destroyed, since it is found through the card's parent.
    Draggable* holder = HolderOf(*card);
    if (holder) holder->SetOccupied(false);
    if (card->GetGridEnum() == GridEnum::Equip) {
        EquipStore::Worn()[card->equipData->EquipEnum] = nullptr;
        engine::Destroy(card->GetSceneObject());
        if (holder) holder->ResetMyInfo();
        EquipStore::BroadcastWornChanged();
    } else if (EquipGrid* cell = holder ? holder->GetComponentInParent<EquipGrid>() : nullptr) {
        // The entry is set to null and not erased, so the other items keep their indices.
        // RemoveWorn later fills such a hole first.
        EquipStore::PutInBag(cell->Index(), nullptr);
        cell->FreshGrid(cell->Index(), cell->Row(), cell->Col());
        // After the redraw, a third child of the holder is taken for a leftover card and
        // destroyed.
        if (engine::Transform* place = holder->GetTransform(); place->GetChildCount() > 2) {
            engine::Log::Info("存在多余的装备");
            engine::Destroy(place->GetChild(2)->GetSceneObject());
        }
    }
    CloseBox();
}

void UIEquipPanel::EquipEquipment()
{
    EquipItem* card = NowClickEquip.Get();
    if (!card || !card->equipData) return;
    if (card->GetGridEnum() == GridEnum::Equip) {
        RemoveWorn(*card);
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::equip);
    engine::SceneObject* slot = SlotOf(card->equipData->EquipEnum);
    if (!slot) return;
    // No null check is needed on the Droppable: SlotOf returns only slots that have one.
    slot->GetComponent<Droppable>()->SimulationDrag(card->GetSceneObject());
    CloseBox();
}

void UIEquipPanel::RemoveWorn(EquipItem& card)
{
    engine::RecyclingGridView* grid = bagGrid.Get();
    const auto& bag = EquipStore::Bag();
    // The first hole in the bag takes the item. With entries A, null, B the index is 1; without a
    // hole the bag has to grow, which RemoveToBagEnd handles, closing the box itself.
    const auto hole = std::find(bag.begin(), bag.end(), nullptr);
    if (hole == bag.end()) {
        RemoveToBagEnd(card);
        return;
    }
    const int index = static_cast<int>(hole - bag.begin());
    // Null when the hole's cell is not among those shown now, for instance when it is scrolled out
    // of view.
    engine::RecyclingListItem* view = grid ? grid->GetShownItemByItemIndex(index) : nullptr;
    EquipGrid* cell = view ? view->GetSceneObject()->GetComponent<EquipGrid>() : nullptr;
    if (cell && cell->_droppable) {
        cell->_droppable->SimulationDrag(card.GetSceneObject());
    } else {
        // No cell is on display to drop into, so the store is changed by hand. The card is
        // destroyed only after its item and its holder have been read.
        EquipStore::PutInBag(index, card.equipData);
        EquipStore::Worn()[card.equipData->EquipEnum] = nullptr;
        if (Draggable* holder = HolderOf(card)) holder->ResetMyInfo();
        engine::Destroy(card.GetSceneObject());
        EquipStore::BroadcastWornChanged();
    }
    CloseBox();
}

void UIEquipPanel::RemoveToBagEnd(EquipItem& card)
{
    // Closed first because the method can return at several points below.
    CloseBox();
    engine::RecyclingGridView* grid = bagGrid.Get();
    if (!grid) return;
    const int n = BagCount();
    // The grid can hold more cells than the bag has entries: with 14 entries and 60 cells, cell 14
    // is free and may be on display, so the card can be dropped there.
    if (n < grid->GetItemTotalCount()) {
        if (engine::RecyclingListItem* view = grid->GetShownItemByItemIndex(n)) {
            engine::Log::Info("当前显示的格子中有对应位置的格子");
            EquipGrid* cell = view->GetSceneObject()->GetComponent<EquipGrid>();
            if (!view->isInitHandlerCalled) {
                view->isInitHandlerCalled = true;
                cell->Init(equipItem);
            }
            cell->FreshGrid(cell->Index(), cell->Row(), cell->Col());
            if (cell->_droppable) cell->_droppable->SimulationDrag(card.GetSceneObject());
            return;
        }
        engine::Log::Info("当前显示的格子中没有对应位置的格子");
    } else {
        engine::Log::Info("当前装备列表的格子数少于未装备装备数");
    }
    // The bag grows first, so that the cells shown below hold the item.
    if (Draggable* holder = HolderOf(card)) holder->ResetMyInfo();
    EquipStore::PutInBag(n, card.equipData);
    EquipStore::Worn()[card.equipData->EquipEnum] = nullptr;
    engine::Destroy(card.GetSceneObject());
    // The new item sits at index n, so the count must exceed n: it becomes the next multiple of 6
    // above it, and at least 60. For n = 60 that is 66, and for n = 66 it is 72, which keeps the
    // rows full.
    if (n >= grid->GetItemTotalCount()) grid->SetListItemCount(std::max(n / 6 * 6 + 6, 60), false);
    // Comes after the count is raised, because cell n may not have existed before. The refresh
    // then redraws the shown cells from the changed bag.
    grid->MovePanelToItemIndex(n);
    grid->RefreshAllShownItem();
    EquipStore::BroadcastWornChanged();
}

engine::SceneObject* UIEquipPanel::SlotOf(EquipEnum kind) const
{
    for (const auto& slot : LeftGridList)
        if (const Droppable* droppable = slot ? slot->GetComponent<Droppable>() : nullptr;
            droppable && droppable->EquipEnum == kind)
            return slot.Get();
    return nullptr;
}

void UIEquipPanel::CloseBox()
{
    // Only hides the box. NowClickEquip keeps its card, which is why the button handlers test the
    // card and its item again.
    if (engine::SceneObject* box = EquipmentPanel.Get()) box->SetActive(false);
}

}  // namespace game
