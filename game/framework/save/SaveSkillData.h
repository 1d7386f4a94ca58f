#pragma once
#include "game/framework/data/FieldName.h"

namespace game {

// One owned skill, the value of SaveData::SaveSkillDataDic under the skill's id.
class SaveSkillData
{
public:
    // What a save without the record reads as.
    SaveSkillData() : SaveSkillData(0, 0) {}
    // A new skill is made with level 1, have 1.
    SaveSkillData(int level, int have) : SkillLevel(level), SkillHave(have) {}

    int SkillLevel = 0;
    int SkillHave = 0;  // 1 when owned
    int SkillCard = 0;  // cards held towards the next upgrade

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SaveSkillData::VisitFields(Visitor&& visit)
{
    visit(FieldName("SkillLevel"), &SaveSkillData::SkillLevel);
    visit(FieldName("SkillHave"), &SaveSkillData::SkillHave);
    visit(FieldName("SkillCard"), &SaveSkillData::SkillCard);
}

}  // namespace game
