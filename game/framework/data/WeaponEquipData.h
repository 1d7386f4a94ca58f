#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/WeaponEquipEnum.h"

#include <memory>
#include <string>

namespace game {

// A gun attachment: a template row of the attachment table, or a rolled copy (Copy) kept in the save as a fitted
// or spare attachment. The bonuses are percents.
class WeaponEquipData : public DataModel
{
public:
    int ID = 0;
    std::string Name;       // the WeaponEquipEnum member name and the star digit ("Clip4"): templates are found by it
    float Damage = 0.0f;    // Bullet attachments
    int Bullet = 0;         // Clip attachments
    float Accurate = 0.0f;  // Mirror attachments
    float Critc = 0.0f;     // Barrel attachments
    int Star = 0;           // 1 to 5
    ::game::WeaponEquipEnum WeaponEquipEnum = ::game::WeaponEquipEnum::Bullet;
    float RadioValue = 0.0f;  // the stat roll 1 to 50 that made a rolled item; also sets its sale price

    // For log lines; RadioValue is not shown.
    std::string ToString() const;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);

protected:
    std::shared_ptr<DataModel> CopyModel() const override;
};

template <class Visitor>
void WeaponEquipData::VisitFields(Visitor&& visit)
{
    visit(FieldName("ID"), &WeaponEquipData::ID);
    visit(FieldName("Name"), &WeaponEquipData::Name);
    visit(FieldName("Damage"), &WeaponEquipData::Damage);
    visit(FieldName("Bullet"), &WeaponEquipData::Bullet);
    visit(FieldName("Accurate"), &WeaponEquipData::Accurate);
    visit(FieldName("Critc"), &WeaponEquipData::Critc);
    visit(FieldName("Star"), &WeaponEquipData::Star);
    visit(FieldName("WeaponEquipEnum"), &WeaponEquipData::WeaponEquipEnum);
    visit(FieldName("RadioValue"), &WeaponEquipData::RadioValue);
}

}  // namespace game
