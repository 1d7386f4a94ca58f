/*
 * Lets an equipment card be dragged among bag cells and worn slots while keeping the card objects,
 * the data in EquipStore and the kind on each Droppable in step. During the drag only the panel's
 * shared image moves; the card stays put until CheckAndExecute receives the target. The target's
 * tag picks the drop. DropOnCell leaves the store to ExChangeItem, whereas DropOnSlot updates it
 * first and uses ExChangeItem just to move the cards.
 */
#include "game/menus/arsenal/Draggable.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/ui/DragEdgeScroll.h"
#include "game/framework/ui/UIManager.h"
#include "game/menus/arsenal/Droppable.h"
#include "game/menus/arsenal/EquipGrid.h"
#include "game/menus/arsenal/EquipItem.h"
#include "game/menus/arsenal/EquipStore.h"
#include "game/menus/arsenal/UIEquipPanel.h"

#include <string>

namespace game {

namespace {
std::string KindName(EquipEnum kind) { return std::string(EnumName(kind)); }
}  // namespace

void Draggable::Start()
{
    // Both lookups cache what they find, and later calls repeat them if they fail here.
    GetPanel();
    GetDroppable();
}

void Draggable::Init(EquipItem* card)
{
    // A null card empties this place, so a swap can pass on whatever the other side held.
    if (!card) {
        ResetMyInfo();
        return;
    }
    equipItem = card;
    currentOccupiedSpace = card->GetSceneObject();
    dragedImage = card->image_Equip;
    if (engine::Image* icon = dragedImage.Get()) icon->color = engine::Color::White();
    SetOccupied(true);
    myEquipEnum = card->equipData ? card->equipData->EquipEnum : EquipEnum::None;
    // With false the card keeps its local values instead of its world placement, and the zero
    // position then sets it on this place's origin.
    card->GetTransform()->SetParent(GetTransform(), false);
    card->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.0f});
}

// Only forgets the card, without destroying or moving it: in a move the target's Init has already
// taken it over.
void Draggable::ResetMyInfo()
{
    equipItem.Reset();
    currentOccupiedSpace.Reset();
    dragedImage.Reset();
    SetOccupied(false);
    myEquipEnum = EquipEnum::None;
}

void Draggable::SetOccupied(bool occupied)
{
    _occupied = occupied;
    if (engine::SceneObject* tips = _tips.Get()) tips->SetActive(!occupied);
}

void Draggable::OnBeginDrag(engine::PointerEventData&)
{
    if (!_occupied) return;
    engine::Log::Info("装备拖拽开始：=====" + KindName(myEquipEnum));
    EventCenter::Broadcast<EquipEnum, bool>(EventTypeEnum::ShowEquipLightTips, myEquipEnum, true);
}

void Draggable::OnDrag(engine::PointerEventData& eventData)
{
    if (!_occupied) return;
    MoveDragedImage(eventData);
    UIEquipPanel* panel = GetPanel();
    if (DragEdgeScroll* scroll = panel ? panel->bagEdgeScroll.Get() : nullptr)
        scroll->Follow(eventData.position, eventData.GetPressEventCamera(),
                       IsSlot() ? nullptr : dynamic_cast<engine::RectTransform*>(GetTransform()));
}

// Has no test of _occupied, since a drop may already have emptied this place and the scrolling and
// shared image must stop all the same.
void Draggable::OnEndDrag(engine::PointerEventData&)
{
    UIEquipPanel* panel = GetPanel();
    if (DragEdgeScroll* scroll = panel ? panel->bagEdgeScroll.Get() : nullptr) scroll->Stop();
    EventCenter::Broadcast<EquipEnum, bool>(EventTypeEnum::ShowEquipLightTips, myEquipEnum, false);
    ResetGlobalState();
    // Undoes the half alpha on the card held here now; a card that moved away was whitened by the
    // target's Init.
    if (engine::Image* icon = dragedImage.Get()) icon->color = engine::Color::White();
}

void Draggable::OnPointerClick(engine::PointerEventData&)
{
    engine::Log::Info("EquipPanel Item Click......");
    EquipItem* card = equipItem.Get();
    if (!card) return;
    AudioManager::Instance()->PlaySound(AudioType::click);
    EventCenter::Broadcast<bool, std::shared_ptr<EquipData>, EquipItem*>(EventTypeEnum::SetEquipmentActive, true,
                                                                         card->equipData, card);
}

void Draggable::MoveDragedImage(engine::PointerEventData& eventData)
{
    UIEquipPanel* panel = GetPanel();
    engine::Image* image = panel ? panel->Image_Drag.Get() : nullptr;
    if (!image) return;
    if (const engine::Image* icon = dragedImage.Get()) image->sprite = icon->sprite;
    // Runs once per drag, because drag stays set until ResetGlobalState. The shared image is
    // raised above its siblings and the card's own icon fades to half.
    if (!drag) {
        image->GetSceneObject()->SetActive(true);
        drag = image;
        image->GetTransform()->SetAsLastSibling();
        if (engine::Image* icon = dragedImage.Get()) icon->color = engine::Color{1.0f, 1.0f, 1.0f, 0.5f};
    }
    const auto* rect = dynamic_cast<engine::RectTransform*>(image->GetTransform());
    if (!rect) return;
    // The image follows only when the pointer maps onto its plane; otherwise it stays where it
    // was.
    if (const auto at = engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            *rect, eventData.position, eventData.GetPressEventCamera()))
        image->GetTransform()->SetPosition(*at);
}

void Draggable::ResetGlobalState()
{
    UIEquipPanel* panel = GetPanel();
    if (engine::Image* image = panel ? panel->Image_Drag.Get() : nullptr) image->GetSceneObject()->SetActive(false);
    drag.Reset();
}

void Draggable::CheckAndExecute(engine::SceneObject* target)
{
    // Without the last test a card dropped on its own place would be swapped with itself.
    if (!equipItem || !target || target == GetSceneObject()) return;
    Draggable* other = target->GetComponent<Draggable>();
    if (!other) return;
    if (target->CompareTag(CellTag))
        DropOnCell(*other);
    else if (target->CompareTag(SlotTag))
        DropOnSlot(*other);
}

void Draggable::DropOnCell(Draggable& target)
{
    const Droppable* cell = target.GetDroppable();
    engine::Log::Info("交换的目标物体类型:" + KindName(cell ? cell->EquipEnum : EquipEnum::None) +
                      "  自身类型:" + KindName(myEquipEnum));
    bool isSingle = true;
    if (target.IsOccupied()) {
        engine::Log::Info("交换的是装备列表中的装备");
        const Droppable* slot = GetDroppable();
        // A worn item dropped on an occupied cell trades places with that card, so the card must
        // be of the slot's kind. A mismatch ends the drop before the store or the cards change.
        if (IsSlot() && (!slot || target.myEquipEnum != slot->EquipEnum)) return;
        isSingle = false;
    } else {
        engine::Log::Info("交换的是装备列表中的空格子");
    }
    AudioManager::Instance()->PlaySound(AudioType::change);
    ExChangeItem(target, isSingle, true);
}

void Draggable::DropOnSlot(Draggable& target)
{
    const Droppable* slot = target.GetDroppable();
    engine::Log::Info("交换的目标物体类型:" + KindName(slot ? slot->EquipEnum : EquipEnum::None) +
                      "  自身类型:" + KindName(myEquipEnum));
    // Only a bag card of the slot's own kind can be worn; a drag from one slot to another ends
    // here.
    if (IsSlot() || !slot || myEquipEnum != slot->EquipEnum) return;
    const EquipEnum kind = slot->EquipEnum;
    auto& worn = EquipStore::Worn();
    // Copied before worn[kind] is overwritten. It goes into the bag cell the dragged card came
    // from, and is null when the slot was bare.
    const EquipStore::Item wornBefore = EquipStore::WornItem(kind);
    worn[kind] = equipItem->equipData;
    equipItem->SetGridEnum(GridEnum::Equip);
    if (EquipItem* slotCard = target.equipItem.Get(); wornBefore && slotCard) slotCard->SetGridEnum(GridEnum::Grid);
    EquipStore::BroadcastWornChanged();
    EquipStore::PutInBag(BagIndex(), wornBefore);
    AudioManager::Instance()->PlaySound(AudioType::change);
    // The store is already up to date, so isGrid is false and only the cards change places.
    ExChangeItem(target, !wornBefore, false);
}

void Draggable::ExChangeItem(Draggable& target, bool isSingle, bool isGrid)
{
    // A false result from FromCellToCell means the cards are already swapped; carrying on would
    // swap them back.
    if (isGrid && IsSlot())
        FromSlotToCell(target, isSingle);
    else if (isGrid && !FromCellToCell(target, isSingle))
        return;
    EquipItem* mine = equipItem.Get();
    if (isSingle) {
        target.Init(mine);
        ResetMyInfo();
        return;
    }
    // Read before target.Init, which overwrites the target's equipItem.
    EquipItem* theirs = target.equipItem.Get();
    target.Init(mine);
    Init(theirs);
}

void Draggable::FromSlotToCell(Draggable& target, bool isSingle)
{
    engine::Log::Info("当前的装备是玩家身上的");
    const int t = target.BagIndex();
    const EquipEnum kind = myEquipEnum;
    EquipItem* mine = equipItem.Get();
    mine->SetGridEnum(GridEnum::Grid);
    EquipStore::PutInBag(t, mine->equipData);
    if (isSingle) {
        engine::Log::Info("交换的是空格子 " + std::to_string(t));
        EquipStore::Worn()[kind] = nullptr;
        // The empty cell takes on the item's kind, while the slot keeps its own, which DropOnSlot
        // compares against.
        target.SetKind(kind);
    } else if (EquipItem* theirs = target.equipItem.Get()) {
        theirs->SetGridEnum(GridEnum::Equip);
        EquipStore::Worn()[kind] = theirs->equipData;
    }
    EquipStore::BroadcastWornChanged();
}

bool Draggable::FromCellToCell(Draggable& target, bool isSingle)
{
    const int s = BagIndex();
    const int t = target.BagIndex();
    EquipItem* mine = equipItem.Get();
    if (!isSingle) {
        engine::Log::Info("isNotSingle交换物体：" + std::to_string(t) + " 位置和 " + std::to_string(s) + " 位置");
        EquipItem* theirs = target.equipItem.Get();
        // Both kinds are read before the two Init calls, which overwrite myEquipEnum on either
        // side.
        const EquipEnum myKind = myEquipEnum;
        const EquipEnum theirKind = target.myEquipEnum;
        // With item A in cell 2 dropped on item B in cell 5, entry 5 gets A and entry 2 gets B.
        EquipStore::PutInBag(t, mine->equipData);
        EquipStore::PutInBag(s, theirs ? theirs->equipData : nullptr);
        target.Init(mine);
        Init(theirs);
        target.SetKind(myKind);
        SetKind(theirKind);
        return false;
    }
    engine::Log::Info("isSingle交换物体：" + std::to_string(t) + " 位置和 " + std::to_string(s) + " 位置");
    EquipStore::PutInBag(t, mine->equipData);
    EquipStore::PutInBag(s, nullptr);
    // Only the data and kinds change here. ExChangeItem moves the card after the return, so
    // myEquipEnum still holds the dragged kind.
    target.SetKind(myEquipEnum);
    SetKind(EquipEnum::None);
    return true;
}

bool Draggable::IsSlot() const { return GetSceneObject()->CompareTag(SlotTag); }

int Draggable::BagIndex() const
{
    // A worn slot has no place in the bag and gives -1, as does a cell outside an EquipGrid.
    if (IsSlot()) return -1;
    const EquipGrid* grid = GetComponentInParent<EquipGrid>();
    return grid ? grid->Index() : -1;
}

Droppable* Draggable::GetDroppable()
{
    if (!_droppable) _droppable = GetComponent<Droppable>();
    return _droppable.Get();
}

void Draggable::SetKind(EquipEnum kind)
{
    // Changes the Droppable's kind and not myEquipEnum, which follows the card through Init and
    // ResetMyInfo.
    if (Droppable* droppable = GetDroppable()) droppable->EquipEnum = kind;
}

UIEquipPanel* Draggable::GetPanel()
{
    // Tried again on each call until the panel exists, so callers have to handle null.
    if (!equipPanel)
        if (UIManager* manager = UIManager::Instance())
            equipPanel = dynamic_cast<UIEquipPanel*>(manager->GetUI(UIPanelType::UIEquipPanel));
    return equipPanel.Get();
}

}  // namespace game
