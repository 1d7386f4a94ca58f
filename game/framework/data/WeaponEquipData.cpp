/*
 * Gives an attachment row a one-line log text and a copy of its own type behind a DataModel
 * pointer.
 */
#include "game/framework/data/WeaponEquipData.h"

#include "engine/core/Format.h"

namespace game {

std::string WeaponEquipData::ToString() const
{
    using engine::format::General;
    return "ID:" + std::to_string(ID) + " Name:" + Name + " Damage:" + General(Damage) +
           " Bullet:" + std::to_string(Bullet) + " Accurate:" + General(Accurate) + " Critc:" + General(Critc) +
           " Star:" + std::to_string(Star) + " WeaponEquipEnum:" + std::string(EnumName(WeaponEquipEnum));
}

// The copy constructor takes every field, including the RadioValue that ToString leaves out.
std::shared_ptr<DataModel> WeaponEquipData::CopyModel() const { return std::make_shared<WeaponEquipData>(*this); }

}  // namespace game
