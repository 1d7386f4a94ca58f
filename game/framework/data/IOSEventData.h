#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// The analytics token of one event name on the other store's build; loaded and not read.
class IOSEventData : public DataModel
{
public:
    std::string ToKen;
    std::string EventName;
    std::string Des;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void IOSEventData::VisitFields(Visitor&& visit)
{
    visit(FieldName("ToKen"), &IOSEventData::ToKen);
    visit(FieldName("EventName"), &IOSEventData::EventName);
    visit(FieldName("Des"), &IOSEventData::Des);
}

}  // namespace game
