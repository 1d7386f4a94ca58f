#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Image.h"
#include "game/framework/data/EquipEnum.h"

namespace engine {
class SceneObject;
}

namespace game {

class Droppable;
class EquipItem;
class UIEquipPanel;

// The drag source and holder of a body slot (tag "Equip") or bag cell (tag "Draggable"): it holds the cell's
// card, shows the panel's drag image while its card is dragged, and applies a drop of its card onto another cell
// to the worn equipment and the bag.
class Draggable : public engine::Behaviour,
                  public engine::IBeginDragHandler,
                  public engine::IDragHandler,
                  public engine::IEndDragHandler,
                  public engine::IPointerClickHandler,
                  public engine::IPointerDownHandler
{
public:
    static constexpr const char* SlotTag = "Equip";
    static constexpr const char* CellTag = "Draggable";

    engine::Ref<engine::SceneObject> currentOccupiedSpace;
    engine::Ref<engine::Image> dragedImage;
    ::game::EquipEnum myEquipEnum = ::game::EquipEnum::None;
    engine::Ref<EquipItem> equipItem;
    engine::Ref<UIEquipPanel> equipPanel;
    engine::Ref<engine::SceneObject> _tips;  // shown while empty; may be absent
    engine::Ref<Droppable> _droppable;
    engine::Ref<engine::Image> drag;  // the panel's drag image while this cell's drag shows it

    // Holds `card` (placed at this cell's origin), or empties the cell for none.
    void Init(EquipItem* card);
    void ResetMyInfo();
    bool IsOccupied() const { return _occupied; }
    void SetOccupied(bool occupied);

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    void OnDrag(engine::PointerEventData& eventData) override;
    void OnEndDrag(engine::PointerEventData& eventData) override;
    void OnPointerClick(engine::PointerEventData& eventData) override;
    void OnPointerDown(engine::PointerEventData&) override {}

    void MoveDragedImage(engine::PointerEventData& eventData);
    void ResetGlobalState();
    // Drops this cell's card onto `target`; a drop the rules refuse changes nothing.
    void CheckAndExecute(engine::SceneObject* target);
    // The card moves that follow an accepted drop: a move into an empty cell or a swap.
    void ExChangeItem(Draggable& target, bool isSingle, bool isGrid);

    bool IsSlot() const;
    // The bag index of this cell; -1 for a body slot.
    int BagIndex() const;
    Droppable* GetDroppable();

protected:
    void Start() override;

private:
    void DropOnCell(Draggable& target);
    void DropOnSlot(Draggable& target);
    void FromSlotToCell(Draggable& target, bool isSingle);
    // False when the swap was finished here.
    bool FromCellToCell(Draggable& target, bool isSingle);
    void SetKind(::game::EquipEnum kind);
    UIEquipPanel* GetPanel();

    bool _occupied = false;
};

}  // namespace game
