#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/EquipEnum.h"
#include "game/framework/data/EquipSkillEnum.h"
#include "game/framework/data/FieldName.h"

#include <memory>
#include <string>
#include <vector>

namespace game {

// A piece of equipment: a template row of the equipment table, or a rolled copy (Copy) kept in the save as a worn
// or bagged item that carries its own roll.
class EquipData : public DataModel
{
public:
    EquipData() = default;
    // Copies every column but RadioValue from the first row of `table` with this ID; an ID with no row logs an
    // error and leaves the rest at zero.
    EquipData(int id, const std::vector<EquipData>& table);

    int ID = 0;
    std::string Name;        // the EquipEnum member name and the star digit ("Helmet3"): templates are found by it
    float Defence = 0.0f;    // Helmet and Glass
    float Health = 0.0f;     // BodyArmor and Medicine
    float MoveSpeed = 0.0f;  // Shoe
    float Damage = 0.0f;     // Glove
    ::game::EquipSkillEnum EquipSkillEnum = ::game::EquipSkillEnum::None;
    int Star = 0;  // 1 to 5
    ::game::EquipEnum EquipEnum = ::game::EquipEnum::Helmet;
    int Level = 0;            // times strengthened
    float Strengthen = 0.0f;  // percent added to the item's stat
    float RadioValue = 0.0f;  // the stat roll 1 to 50 that made a rolled item; also sets its sale price

    // The stat its kind raises (Defence, MoveSpeed, Health or Damage); 0 for None.
    float KindStat() const;
    // For log lines; RadioValue is not shown.
    std::string ToString() const;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);

protected:
    std::shared_ptr<DataModel> CopyModel() const override;
};

template <class Visitor>
void EquipData::VisitFields(Visitor&& visit)
{
    visit(FieldName("ID"), &EquipData::ID);
    visit(FieldName("Name"), &EquipData::Name);
    visit(FieldName("Defence"), &EquipData::Defence);
    visit(FieldName("Health"), &EquipData::Health);
    visit(FieldName("MoveSpeed"), &EquipData::MoveSpeed);
    visit(FieldName("Damage"), &EquipData::Damage);
    visit(FieldName("EquipSkillEnum"), &EquipData::EquipSkillEnum);
    visit(FieldName("Star"), &EquipData::Star);
    visit(FieldName("EquipEnum"), &EquipData::EquipEnum);
    visit(FieldName("Level"), &EquipData::Level);
    visit(FieldName("Strengthen"), &EquipData::Strengthen);
    visit(FieldName("RadioValue"), &EquipData::RadioValue);
}

}  // namespace game
