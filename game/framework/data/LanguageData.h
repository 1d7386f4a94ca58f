#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"

#include <string>

namespace game {

// One text key in the eight languages; the column is picked by SystemData::Language.
class LanguageData : public DataModel
{
public:
    std::string Id;  // the text key, a number written as text such as "1157"
    std::string English;
    std::string Germany;
    std::string Korean;
    std::string Chinese;  // simplified
    std::string Japanese;
    std::string Arabic;
    std::string Portugal;
    std::string Russian;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void LanguageData::VisitFields(Visitor&& visit)
{
    visit(FieldName("Id"), &LanguageData::Id);
    visit(FieldName("English"), &LanguageData::English);
    visit(FieldName("Germany"), &LanguageData::Germany);
    visit(FieldName("Korean"), &LanguageData::Korean);
    visit(FieldName("Chinese"), &LanguageData::Chinese);
    visit(FieldName("Japanese"), &LanguageData::Japanese);
    visit(FieldName("Arabic"), &LanguageData::Arabic);
    visit(FieldName("Portugal"), &LanguageData::Portugal);
    visit(FieldName("Russian"), &LanguageData::Russian);
}

}  // namespace game
