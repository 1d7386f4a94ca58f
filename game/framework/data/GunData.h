#pragma once
#include "game/framework/data/DataModel.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/WeaponTypeEnum.h"

#include <string>

namespace game {

// One row of the gun table: a gun's base stats. Table rows are read-only; cards and rosters share them.
class GunData : public DataModel
{
public:
    int ID = 0;           // gun id: key of SaveData::SaveGunDataDic, value of PlayerData::MainWeapon and SubWeapon
    std::string GunName;  // model "Prefabs/3DWeapon/" + name, and the cached icon's name
    float Firepower = 0.0f;
    int Ammunition = 0;  // magazine size
    float CriticalStrike = 0.0f;
    float Accuracy = 0.0f;
    float ReloadTime = 0.0f;  // not read by the game
    ::game::WeaponTypeEnum WeaponTypeEnum = ::game::WeaponTypeEnum::Psitol;
    float ShotSpeed = 0.0f;  // becomes the shotRate of the gun's final stats
    int Star = 0;            // rarity
    int Price = 0;           // 0: offered for a rewarded video
    float Recoil = 0.0f;
    std::string ShowName;  // shown to the player

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void GunData::VisitFields(Visitor&& visit)
{
    visit(FieldName("ID"), &GunData::ID);
    visit(FieldName("GunName"), &GunData::GunName);
    visit(FieldName("Firepower"), &GunData::Firepower);
    visit(FieldName("Ammunition"), &GunData::Ammunition);
    visit(FieldName("CriticalStrike"), &GunData::CriticalStrike);
    visit(FieldName("Accuracy"), &GunData::Accuracy);
    visit(FieldName("ReloadTime"), &GunData::ReloadTime);
    visit(FieldName("WeaponTypeEnum"), &GunData::WeaponTypeEnum);
    visit(FieldName("ShotSpeed"), &GunData::ShotSpeed);
    visit(FieldName("Star"), &GunData::Star);
    visit(FieldName("Price"), &GunData::Price);
    visit(FieldName("Recoil"), &GunData::Recoil);
    visit(FieldName("ShowName"), &GunData::ShowName);
}

}  // namespace game
