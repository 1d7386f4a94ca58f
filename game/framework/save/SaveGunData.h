#pragma once
#include "engine/core/DateTime.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/save/SaveContainers.h"

#include <memory>
#include <string>

namespace game {

// One owned gun, the value of SaveData::SaveGunDataDic under the gun's id.
class SaveGunData
{
public:
    // What a save without the record reads as.
    SaveGunData() : SaveGunData(0, 0) {}
    // A granted gun is made with level 0, have 1. All four attachment slots are present and empty.
    SaveGunData(int level, int have);

    int GunLevel = 0;     // 0 to WeaponMaxLevel
    int GunHave = 0;      // 1 when owned
    std::string Tatto;    // tattoo texture "Prefabs/UI/Tatto/" + name; empty for none
    int TattoID = -1;     // one of SaveData::SaveTattoDataList; -1 for none
    float XValue = 0.0f;  // the tattoo's offset on the gun
    float YValue = 0.0f;
    int GunCardNum = 0;     // cards held towards the next upgrade
    int Wastage = 0;        // wear points, 0 to 50
    engine::DateTime Time;  // the last wear change
    // Slot (a WeaponEquipEnum value) to the fitted attachment; null for an empty slot.
    SaveMap<int, std::shared_ptr<WeaponEquipData>> WeaponEquipEquipDic;

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SaveGunData::VisitFields(Visitor&& visit)
{
    visit(FieldName("GunLevel"), &SaveGunData::GunLevel);
    visit(FieldName("GunHave"), &SaveGunData::GunHave);
    visit(FieldName("Tatto"), &SaveGunData::Tatto);
    visit(FieldName("TattoID"), &SaveGunData::TattoID);
    visit(FieldName("XValue"), &SaveGunData::XValue);
    visit(FieldName("YValue"), &SaveGunData::YValue);
    visit(FieldName("GunCardNum"), &SaveGunData::GunCardNum);
    visit(FieldName("Wastage"), &SaveGunData::Wastage);
    visit(FieldName("Time"), &SaveGunData::Time);
    visit(FieldName("WeaponEquipEquipDic"), &SaveGunData::WeaponEquipEquipDic);
}

}  // namespace game
