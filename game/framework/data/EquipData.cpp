/*
 * Builds equipment items from a template table and turns them into a stat value, a log line or a
 * polymorphic copy. The table constructor copies a whole row and then clears the roll, so an item
 * made this way starts unrolled.
 */
#include "game/framework/data/EquipData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace game {

EquipData::EquipData(int id, const std::vector<EquipData>& table)
{
    // Set before the search so that an item without a row still reports the requested ID.
    ID = id;
    const auto row = std::ranges::find_if(table, [id](const EquipData& entry) { return entry.ID == id; });
    if (row == table.end()) {
        engine::Log::Error("EquipData: no equipment row with ID " + std::to_string(id) + "; the item stays empty.");
        return;
    }
    *this = *row;
    // The row assignment above overwrites RadioValue too, so this reset must come after it.
    RadioValue = 0.0f;
}

float EquipData::KindStat() const
{
    switch (EquipEnum) {
    // Before "::" only the enumeration is found, while the switch itself reads the field of the
    // same name.
    case EquipEnum::Helmet:
    case EquipEnum::Glass:
        return Defence;
    case EquipEnum::Shoe:
        return MoveSpeed;
    case EquipEnum::BodyArmor:
    case EquipEnum::Medicine:
        return Health;
    case EquipEnum::Glove:
        return Damage;
    case EquipEnum::None:
        return 0.0f;
    }
    // Reached only when the field holds a number outside the enumeration, for example 7.
    throw std::out_of_range("EquipEnum");
}

std::string EquipData::ToString() const
{
    using engine::format::General;
    return "ID:" + std::to_string(ID) + " Name:" + Name + " Defence:" + General(Defence) +
           " Health:" + General(Health) + " MoveSpeed:" + General(MoveSpeed) + " Damage:" + General(Damage) +
           " EquipSkillEnum:" + std::string(EnumName(EquipSkillEnum)) + " Star:" + std::to_string(Star) +
           " EquipEnum:" + std::string(EnumName(EquipEnum)) + " level:" + std::to_string(Level) +
           " Strengthen:" + General(Strengthen);
}

std::shared_ptr<DataModel> EquipData::CopyModel() const { return std::make_shared<EquipData>(*this); }

}  // namespace game
