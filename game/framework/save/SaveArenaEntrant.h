/*
 * Declares the flat record of one arena entrant together with the list of its saved fields.
 * VisitFields is static and passes each key with a pointer to member, so a visitor needs an
 * entrant of its own to reach a value.
 */
#pragma once
#include "game/framework/data/FieldName.h"

#include <string>
#include <vector>

namespace game {

// One entrant of a running arena tournament as the save keeps it: the gun by its id in the gun table.
class SaveArenaEntrant
{
public:
    int UID = 0;
    std::string Name;
    int Avatar = 0;
    int Country = 0;
    int Level = 0;
    int GunID = 0;  // 0: none
    std::vector<int> SkillList;
    bool IsPlayer = false;
    float Health = 0.0f;
    float Damage = 0.0f;
    float Accurate = 0.0f;
    float coverRange = 0.0f;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

// A member added to the class must be listed here too, or no visitor sees it. The text is the key
// handed to the visitor, so renaming one breaks the match with saves written under the old key.
template <class Visitor>
void SaveArenaEntrant::VisitFields(Visitor&& visit)
{
    visit(FieldName("UID"), &SaveArenaEntrant::UID);
    visit(FieldName("Name"), &SaveArenaEntrant::Name);
    visit(FieldName("Avatar"), &SaveArenaEntrant::Avatar);
    visit(FieldName("Country"), &SaveArenaEntrant::Country);
    visit(FieldName("Level"), &SaveArenaEntrant::Level);
    visit(FieldName("GunID"), &SaveArenaEntrant::GunID);
    visit(FieldName("SkillList"), &SaveArenaEntrant::SkillList);
    visit(FieldName("IsPlayer"), &SaveArenaEntrant::IsPlayer);
    visit(FieldName("Health"), &SaveArenaEntrant::Health);
    visit(FieldName("Damage"), &SaveArenaEntrant::Damage);
    visit(FieldName("Accurate"), &SaveArenaEntrant::Accurate);
    visit(FieldName("coverRange"), &SaveArenaEntrant::coverRange);
}

}  // namespace game
