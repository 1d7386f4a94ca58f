#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>
#include <vector>

namespace game {

// One zombie skill; the AI trees know it by name ("Can" + Name, Name + "CD").
class ZombieSkillData : public DataModel
{
public:
    ZombieSkillData() = default;
    // Copies Id, Name, Cd and Args (not Desc) of the first row of `table` with this Id; an Id with no row logs an
    // error.
    ZombieSkillData(int id, const std::vector<ZombieSkillData>& table);

    int Id = 0;
    std::string Name;
    float Cd = 0.0f;   // seconds
    std::string Args;  // not read by the game
    std::string Desc;  // not read by the game

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void ZombieSkillData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &ZombieSkillData::Id);
    visit(FieldName("Name"), &ZombieSkillData::Name);
    visit(FieldName("Cd"), &ZombieSkillData::Cd);
    visit(FieldName("Args"), &ZombieSkillData::Args);
    visit(FieldName("Desc"), &ZombieSkillData::Desc);
}

}  // namespace game
