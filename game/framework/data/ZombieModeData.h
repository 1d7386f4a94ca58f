#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// One wave set of the zombie stages.
class ZombieModeData : public DataModel
{
public:
    int Id = 0;
    std::string Type;       // the zombie tiers (ZombieData::Level) to spawn, joined by "&"
    float HpRadio = 0.0f;   // multiplier of the kinds' health
    float DmgRadio = 0.0f;  // multiplier of their attack damage
    float Number = 0.0f;    // how many to spawn; the whole part counts
    float InitSpan = 0.0f;  // seconds between two spawns

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void ZombieModeData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &ZombieModeData::Id);
    visit(FieldName("Type"), &ZombieModeData::Type);
    visit(FieldName("HpRadio"), &ZombieModeData::HpRadio);
    visit(FieldName("DmgRadio"), &ZombieModeData::DmgRadio);
    visit(FieldName("Number"), &ZombieModeData::Number);
    visit(FieldName("InitSpan"), &ZombieModeData::InitSpan);
}

}  // namespace game
