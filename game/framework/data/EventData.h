/*
 * Declares an analytics record of three text fields and the visitor list that ties each one to its
 * table column.
 */
#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// The analytics token of one event name.
class EventData : public DataModel
{
public:
    std::string ToKen;
    std::string EventName;
    std::string Des;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void EventData::VisitFields(Visitor&& visit)
{
    // Readers match this key letter for letter, including the capital K.
    visit(FieldName("ToKen"), &EventData::ToKen);
    visit(FieldName("EventName"), &EventData::EventName);
    visit(FieldName("Des"), &EventData::Des);
}

}  // namespace game
