#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/SkillTypeEnum.h"

#include <string>

namespace game {

// One row of the skill table: a player skill. Its ID (not its SkillTypeEnum) is what saves and rosters hold.
class SkillData : public DataModel
{
public:
    int ID = 0;  // skill id: key of SaveData::SaveSkillDataDic, values of PlayerData::PlayerSelectSkill
    std::string Name;
    float Duration = 0.0f;  // seconds
    float Damage = 0.0f;
    float CD = 0.0f;  // cooldown in seconds
    float Range = 0.0f;
    int LevelLimit = 0;  // the RankBestLevel that unlocks it
    int Star = 0;
    ::game::SkillTypeEnum SkillTypeEnum = ::game::SkillTypeEnum::None;
    int UpgradeMoney = 0;  // not read by the game
    int Grade = 0;         // upgrade step per level

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SkillData::VisitFields(Visitor&& visit)
{
    visit(FieldName("ID"), &SkillData::ID);
    visit(FieldName("Name"), &SkillData::Name);
    visit(FieldName("Duration"), &SkillData::Duration);
    visit(FieldName("Damage"), &SkillData::Damage);
    visit(FieldName("CD"), &SkillData::CD);
    visit(FieldName("Range"), &SkillData::Range);
    visit(FieldName("LevelLimit"), &SkillData::LevelLimit);
    visit(FieldName("Star"), &SkillData::Star);
    visit(FieldName("SkillTypeEnum"), &SkillData::SkillTypeEnum);
    visit(FieldName("UpgradeMoney"), &SkillData::UpgradeMoney);
    visit(FieldName("Grade"), &SkillData::Grade);
}

}  // namespace game
