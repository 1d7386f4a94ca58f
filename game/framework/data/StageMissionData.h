/*
 * Maps an ID to a battle mode and lists the two columns that fill the record.
 */
#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/GameEnum.h"

#include <string>

namespace game {

// The battle mode of one way into a battle.
class StageMissionData : public DataModel
{
public:
    int Id = 0;
    ::game::GameEnum StageType = ::game::GameEnum::SINGLE_MODE;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void StageMissionData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &StageMissionData::Id);
    // A list-form cell may hold ZOMBIE_MODE or 1; a number that names no mode is refused.
    visit(FieldName("StageType"), &StageMissionData::StageType);
}

}  // namespace game
