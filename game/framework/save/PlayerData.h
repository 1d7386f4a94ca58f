#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/EquipEnum.h"
#include "game/framework/data/FieldName.h"
#include "game/framework/data/WeaponEquipData.h"
#include "game/framework/save/SaveContainers.h"

#include <memory>
#include <string>

namespace game {

// The player's profile, currencies, selected weapons and skills, and equipment, saved inside SaveData.
class PlayerData
{
public:
    // What a save without the record reads as: every number 0.
    PlayerData() : PlayerData(0, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f) {}
    PlayerData(int money, int gold, int level, int exp, float hp, float defense, float moveSpeed, float damage);

    std::string PlayerName;
    int PlayerMoney = 0;
    int PlayerGold = 0;   // gold bars
    int PlayerLevel = 0;  // the level pass's level, shown in match rosters; rises with the rank level
    int PlayerExp = 0;
    int MainWeapon = 0;    // gun id
    int SubWeapon = 0;     // gun id
    int PlayerFlag = 1;    // country flag, 1 to 42
    int PlayerAvatar = 1;  // 1 to 24
    int NowRank = 0;       // position on the generated world leaderboard
    int PlayerPower = 0;
    int RankPower = 0;
    float PlayerHp = 0.0f;  // base stats, raised by the rank and the worn equipment
    float PlayerDefense = 0.0f;
    float PlayerMoveSpeed = 0.0f;
    float PlayerDamager = 0.0f;
    SaveList<int> PlayerSelectSkill = std::vector<int>{};  // skill ids (SkillData::ID) in button order, at most 3
    SaveList<int> PlayerSpaceMoney;                        // kept and saved; nothing uses it
    SaveMap<EquipEnum, std::shared_ptr<EquipData>> PlayerEquipEquipDic;     // worn equipment per body slot
    SaveList<std::shared_ptr<EquipData>> PlayerSpaceEquipList;              // the equipment bag
    SaveList<std::shared_ptr<WeaponEquipData>> PlayerSpaceWeaponEquipList;  // spare gun attachments

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void PlayerData::VisitFields(Visitor&& visit)
{
    visit(FieldName("PlayerName"), &PlayerData::PlayerName);
    visit(FieldName("PlayerMoney"), &PlayerData::PlayerMoney);
    visit(FieldName("PlayerGold"), &PlayerData::PlayerGold);
    visit(FieldName("PlayerLevel"), &PlayerData::PlayerLevel);
    visit(FieldName("PlayerExp"), &PlayerData::PlayerExp);
    visit(FieldName("MainWeapon"), &PlayerData::MainWeapon);
    visit(FieldName("SubWeapon"), &PlayerData::SubWeapon);
    visit(FieldName("PlayerFlag"), &PlayerData::PlayerFlag);
    visit(FieldName("PlayerAvatar"), &PlayerData::PlayerAvatar);
    visit(FieldName("NowRank"), &PlayerData::NowRank);
    visit(FieldName("PlayerPower"), &PlayerData::PlayerPower);
    visit(FieldName("RankPower"), &PlayerData::RankPower);
    visit(FieldName("PlayerHp"), &PlayerData::PlayerHp);
    visit(FieldName("PlayerDefense"), &PlayerData::PlayerDefense);
    visit(FieldName("PlayerMoveSpeed"), &PlayerData::PlayerMoveSpeed);
    visit(FieldName("PlayerDamager"), &PlayerData::PlayerDamager);
    visit(FieldName("PlayerSelectSkill"), &PlayerData::PlayerSelectSkill);
    visit(FieldName("PlayerSpaceMoney"), &PlayerData::PlayerSpaceMoney);
    visit(FieldName("PlayerEquipEquipDic"), &PlayerData::PlayerEquipEquipDic);
    visit(FieldName("PlayerSpaceEquipList"), &PlayerData::PlayerSpaceEquipList);
    visit(FieldName("PlayerSpaceWeaponEquipList"), &PlayerData::PlayerSpaceWeaponEquipList);
}

}  // namespace game
