#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>
#include <vector>

namespace game {

// One zombie kind (or bot body) of the zombie table. An AI body takes its own copy by id.
class ZombieData : public DataModel
{
public:
    ZombieData() = default;
    // Copies every column from the first row of `table` with this Id; an Id with no row logs an error and leaves
    // the rest at zero.
    ZombieData(int m_id, const std::vector<ZombieData>& table);

    int Id = 0;
    std::string Name;  // template name; MediumManager groups the names by Level
    float Hp = 0.0f;   // scaled by the wave's HpRadio
    float MoveSpeed = 0.0f;
    float RunSpeed = 0.0f;  // the chase: the trees run at the player with it
    float AtkDmg = 0.0f;    // scaled by the wave's DmgRadio
    float AtkSpan = 0.0f;   // seconds between attacks
    int AtkType = 0;
    float AtkRange = 0.0f;
    std::string Skill;  // ZombieSkillData ids joined by "&"; empty for none
    int Level = 0;      // tier, from 1 up; 0 keeps the kind out of the waves
    float JumpHight = 0.0f;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void ZombieData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &ZombieData::Id);
    visit(FieldName("Name"), &ZombieData::Name);
    visit(FieldName("Hp"), &ZombieData::Hp);
    visit(FieldName("MoveSpeed"), &ZombieData::MoveSpeed);
    visit(FieldName("RunSpeed"), &ZombieData::RunSpeed);
    visit(FieldName("AtkDmg"), &ZombieData::AtkDmg);
    visit(FieldName("AtkSpan"), &ZombieData::AtkSpan);
    visit(FieldName("AtkType"), &ZombieData::AtkType);
    visit(FieldName("AtkRange"), &ZombieData::AtkRange);
    visit(FieldName("Skill"), &ZombieData::Skill);
    visit(FieldName("Level"), &ZombieData::Level);
    visit(FieldName("JumpHight"), &ZombieData::JumpHight);
}

}  // namespace game
