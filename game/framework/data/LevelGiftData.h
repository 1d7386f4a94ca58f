/*
 * Describes a rank level's gift as a kind plus an ID, and lists the columns that fill it.
 */
#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/LevelGiftEnum.h"

#include <string>

namespace game {

// The gift of one rank level.
class LevelGiftData : public DataModel
{
public:
    int Level = 0;
    ::game::LevelGiftEnum GiftType = ::game::LevelGiftEnum::WEAPON;
    int GiftID = 0;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void LevelGiftData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Level"), &LevelGiftData::Level);
    // A list-form table accepts either SKILL or 1 here, a keyed one only the number.
    visit(FieldName("GiftType"), &LevelGiftData::GiftType);
    visit(FieldName("GiftID"), &LevelGiftData::GiftID);
}

}  // namespace game
