#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// One wave setting of the modes with generated soldiers.
class SingleModeData : public DataModel
{
public:
    int Id = 0;
    float Hp = 0.0f;        // not read by the game
    int Number = 0;         // bodies to spawn
    float InitSpan = 0.0f;  // seconds between two spawns
    float Level = 0.0f;     // not read by the game
    float Damage = 0.0f;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SingleModeData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &SingleModeData::Id);
    visit(FieldName("Hp"), &SingleModeData::Hp);
    visit(FieldName("Number"), &SingleModeData::Number);
    visit(FieldName("InitSpan"), &SingleModeData::InitSpan);
    visit(FieldName("Level"), &SingleModeData::Level);
    visit(FieldName("Damage"), &SingleModeData::Damage);
}

}  // namespace game
