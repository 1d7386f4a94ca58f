#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/EquipData.h"
#include "game/framework/data/GridEnum.h"
#include "game/framework/data/PlayerPropEnum.h"
#include "game/framework/data/WeaponEquipData.h"

#include <memory>
#include <optional>
#include <string>

namespace game {

// The small card of one piece of equipment or one gun attachment: its icon and a one-line stat label coloured by
// the item's star. A card made by Init stands for a live save record: the equipment panel and the drags change
// that record through it.
class EquipItem : public engine::Behaviour
{
public:
    int ID = 0;
    std::shared_ptr<EquipData> equipData;  // the save's own record, shared with the body slot or the bag
    engine::Ref<engine::Image> image_Equip;
    engine::Ref<engine::Text> _propText;  // its parent object is the label's background

    // Binds the card to the item and places it (icon position, label shown).
    void Init(std::shared_ptr<EquipData> data, GridEnum placement);
    // Display only: nothing is kept and the icon stays where it is.
    void SetShow(const EquipData& data);
    void SetShow(const WeaponEquipData& data);

    GridEnum GetGridEnum() const { return _gridEnum; }
    // A worn card's icon sits centred, a bagged one's 20 units higher; either way the label shows.
    void SetGridEnum(GridEnum placement);

    // The index of the bag cell holding the card; -1 when it is not in a bag cell.
    int GetParentIndex() const;
    void ClickEventAdd(int id);

    // The stat a kind of equipment raises; None for None.
    static PlayerPropEnum KindProp(EquipEnum kind);
    // "DE+12": the stat with its strengthening, rounded half to even; none for an item of kind None.
    static std::optional<std::string> Label(const EquipData& data);
    // "Fi+7.5%"; none for a slot kind outside the four.
    static std::optional<std::string> Label(const WeaponEquipData& data);
    static engine::Color StarColor(int star);

private:
    void Show(const std::string& iconName, const std::optional<std::string>& label, int star);

    GridEnum _gridEnum = GridEnum::Grid;
};

}  // namespace game
