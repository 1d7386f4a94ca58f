/*
 * Works out player, gun and skill stats from table rows, saved levels and fitted equipment, keeps
 * weapon wear in step with time, and sorts the bags. A final stat is the raised base plus what the
 * equipment adds; a gun then loses firepower to wear. Gun stats need both a table row and an owned
 * record, and are 0 without them. Warm and ReflashAllSaveGunsWarm share RestSince, and both store
 * the unused part of a rest back into the gun's Time, so no rested seconds are lost between them.
 */
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

using engine::Mathf;

// The stat of a piece of equipment that its kind raises.
float EquipStat(const EquipData& item) { return item.KindStat(); }

float WeaponEquipStat(const WeaponEquipData& item)
{
    switch (item.WeaponEquipEnum) {
    case WeaponEquipEnum::Bullet:
        return item.Damage;
    case WeaponEquipEnum::Clip:
        return static_cast<float>(item.Bullet);
    case WeaponEquipEnum::Barrel:
        return item.Critc;
    case WeaponEquipEnum::Mirror:
        return item.Accurate;
    }
    // Reached only by a value outside the enum, since each case returns.
    throw std::out_of_range("WeaponEquipEnum");
}

void CheckKind(EquipEnum kind)
{
    // None is the upper bound and is itself accepted, so an item of that kind can be sorted. A
    // kind declared after it would be rejected.
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > static_cast<int>(EquipEnum::None))
        throw std::out_of_range("EquipEnum");
}

void CheckKind(WeaponEquipEnum kind)
{
    if (static_cast<int>(kind) < 0 || static_cast<int>(kind) > static_cast<int>(WeaponEquipEnum::Mirror))
        throw std::out_of_range("WeaponEquipEnum");
}

// Empty entries last, then by kind, then the strongest first; entries that compare equal keep no fixed order.
template <class Item, class Kind, class Strength>
void SortBag(std::vector<std::shared_ptr<Item>>& bag, Kind kind, Strength strength)
{
    // All kinds are checked before anything moves, so a bad one throws with the bag still in its
    // old order.
    for (const auto& item : bag)
        if (item) CheckKind(kind(*item));
    std::sort(bag.begin(), bag.end(), [&](const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b) {
        // True only when a is set and b is empty. Two empty entries compare as equal, which
        // std::sort needs for a valid ordering.
        if (!a || !b) return a && !b;
        if (kind(*a) != kind(*b)) return kind(*a) < kind(*b);
        return strength(*a) > strength(*b);
    });
    // The empty entries now stand at the end, so erasing from the back shifts no other item. The
    // decrement sits in the condition because the index is unsigned and could not go below 0.
    for (std::size_t i = bag.size(); i-- > 0;)
        if (!bag[i]) bag.erase(bag.begin() + static_cast<std::ptrdiff_t>(i));
}

// Whole periods of rest, and the seconds of the current one already rested.
struct Rest
{
    int periods = 0;
    engine::TimeSpan carried;
};

Rest RestSince(engine::DateTime since, engine::DateTime now, int period)
{
    const engine::TimeSpan elapsed = now - since;
    // A clock set back gives no rest rather than extra wear.
    if (elapsed < engine::TimeSpan::Zero()) return {};
    // With a period of 300 and 750.5 s elapsed, this gives 2 periods and carries 150.5 s. The
    // remainder is taken in ticks to keep the fraction of a second. The period must not be 0, as
    // both results divide by it.
    const auto periodTicks = static_cast<std::int64_t>(period) * engine::TimeSpan::TicksPerSecond;
    const std::int64_t wholeSeconds = elapsed.Ticks() / engine::TimeSpan::TicksPerSecond;
    return {static_cast<int>(wholeSeconds / period), engine::TimeSpan::FromTicks(elapsed.Ticks() % periodTicks)};
}

}  // namespace

std::optional<std::pair<std::shared_ptr<GunData>, std::shared_ptr<SaveGunData>>>
MediumManager::FindGunAndSaveGun(int gunID) const
{
    auto row = FindGun(gunID);
    auto owned = FindSaveGun(gunID);
    if (row && owned) return std::pair{std::move(row), std::move(owned)};
    // When both are missing, the line names the table row.
    engine::Log::Error("The gun " + std::to_string(gunID) + (row ? " is not owned" : " has no table row") +
                       "; its stats are 0.");
    return std::nullopt;
}

PlayerPropValue MediumManager::GetPlayerPropValue() const
{
    const SaveData& data = SaveData::Instance();
    const PlayerData& player = data.PlayerData;
    const auto R = static_cast<float>(data.RankBestLevel);
    // Each rank level adds one percent of the base: 200 at level 10 becomes 220.
    const auto raise = [R](float v) { return v + v * R * 0.01f; };
    return {raise(player.PlayerHp), raise(player.PlayerDefense), raise(player.PlayerMoveSpeed),
            raise(player.PlayerDamager)};
}

PlayerPropValue MediumManager::GetPlayerPropMaxValue() const
{
    // Before Start has created the range, the defaults of a fresh one serve instead.
    const ::game::PlayerPropRange range = PlayerPropRange ? *PlayerPropRange : ::game::PlayerPropRange{};
    return {range.MaxHp, range.MaxDefense, range.MaxMoveSpeed, range.MaxDamage};
}

PlayerPropValue MediumManager::GetPlayerEquipAddPropValue() const
{
    PlayerPropValue added;
    const auto& worn = SaveData::Instance().PlayerData.PlayerEquipEquipDic;
    if (!worn) return added;
    for (const auto& [slot, item] : *worn) {
        if (!item || item->EquipEnum == EquipEnum::None) continue;
        const float v = EquipStat(*item);
        // Strengthen is a percentage: a stat of 20 at 7 gives 21.4, rounded to 21. Each piece is
        // rounded before it is summed, so two such pieces add 42, not 43.
        const auto e = static_cast<float>(Mathf::RoundToInt(v + v * item->Strengthen * 0.01f));
        switch (item->EquipEnum) {
        case EquipEnum::Helmet:
        case EquipEnum::Glass:
            added.defence += e;
            break;
        case EquipEnum::Shoe:
            added.moveSpeed += e;
            break;
        case EquipEnum::BodyArmor:
        case EquipEnum::Medicine:
            added.health += e;
            break;
        case EquipEnum::Glove:
            added.damage += e;
            break;
        case EquipEnum::None:
            break;
        }
    }
    return added;
}

PlayerPropValue MediumManager::GetPlayerFinalPropValue() const
{
    return GetPlayerPropValue() + GetPlayerEquipAddPropValue();
}

GunPropValue MediumManager::GetGunPropValueByID(int gunID) const
{
    const auto found = FindGunAndSaveGun(gunID);
    if (!found) return {};
    const GunData& row = *found->first;
    const auto L = static_cast<float>(found->second->GunLevel);
    // Each gun level adds two percent of the table value: 50 at level 5 becomes 55. Ammunition
    // follows the same rule with its increase rounded to whole rounds: 30 at level 3 gains 1.8, so
    // 2, and becomes 32.
    const auto raise = [L](float v) { return v + v * 0.02f * L; };
    GunPropValue value;
    value.firepower = raise(row.Firepower);
    value.criticalStrike = raise(row.CriticalStrike);
    value.accuracy = raise(row.Accuracy);
    value.ammunition = row.Ammunition + Mathf::RoundToInt(static_cast<float>(row.Ammunition) * 0.02f * L);
    return value;
}

GunPropValue MediumManager::GetGunPropMaxValueByID(int /*gunID*/) const
{
    // One ceiling holds for all guns, which is why the id is not used.
    const ::game::WeaponPropRange range = WeaponPropRange ? *WeaponPropRange : ::game::WeaponPropRange{};
    GunPropValue value;
    value.firepower = static_cast<float>(range.WeaponMaxDamage);
    value.ammunition = range.WeaponMaxBullet;
    value.criticalStrike = static_cast<float>(range.WeaponMaxCritic);
    value.accuracy = static_cast<float>(range.WeaponMaxAccuracy);
    return value;
}

GunPropValue MediumManager::GetGunEquipAddPropValueByID(int gunID) const
{
    const auto found = FindGunAndSaveGun(gunID);
    if (!found) return {};
    // Attachments are percentages of the value already raised by the gun's level, not of the table
    // value. They do not build on each other: firepower 60 with a Bullet item of Damage 12 gains
    // 7.2, rounded to 7, whatever else is fitted.
    const GunPropValue P = GetGunPropValueByID(gunID);
    GunPropValue added;
    const auto& slots = found->second->WeaponEquipEquipDic;
    if (!slots) return added;
    for (const auto& [slot, item] : *slots) {
        if (!item) continue;
        switch (item->WeaponEquipEnum) {
        case WeaponEquipEnum::Bullet:
            added.firepower += static_cast<float>(Mathf::RoundToInt(P.firepower * item->Damage * 0.01f));
            break;
        case WeaponEquipEnum::Clip:
            added.ammunition +=
                Mathf::RoundToInt(static_cast<float>(P.ammunition) * static_cast<float>(item->Bullet) * 0.01f);
            break;
        case WeaponEquipEnum::Barrel:
            added.criticalStrike += static_cast<float>(Mathf::RoundToInt(P.criticalStrike * item->Critc * 0.01f));
            break;
        case WeaponEquipEnum::Mirror:
            added.accuracy += static_cast<float>(Mathf::RoundToInt(P.accuracy * item->Accurate * 0.01f));
            break;
        }
    }
    return added;
}

GunPropValue MediumManager::GetGunFinalPropValueByID(int gunID) const
{
    const auto found = FindGunAndSaveGun(gunID);
    if (!found) return {};
    const GunData& row = *found->first;
    GunPropValue value = GetGunPropValueByID(gunID) + GetGunEquipAddPropValueByID(gunID);
    const int W = found->second->Wastage;
    // The first 10 wear points cost nothing; each further one takes two percent off the firepower,
    // attachments included. A firepower of 100 falls to 80 at wear 20, and to 20 at 50, the cap
    // Warm sets.
    if (W > 10) value.firepower = value.firepower - value.firepower * static_cast<float>(W - 10) * 0.02f;
    value.shotRate = row.ShotSpeed;
    // Each star takes a tenth off the table's recoil: 2.0 with 3 stars gives 1.4.
    value.recoil = row.Recoil - row.Recoil * 0.1f * static_cast<float>(row.Star);
    return value;
}

SkillPropValue MediumManager::GetSkillPropValueByID(int skillID) const
{
    const auto row = std::find_if(m_skillDatas.begin(), m_skillDatas.end(),
                                  [skillID](const auto& skill) { return skill->ID == skillID; });
    if (row == m_skillDatas.end()) {
        engine::Log::Error("No skill row with the id " + std::to_string(skillID) + "; its stats are 0.");
        return {};
    }
    const SkillData& skill = **row;
    // The plain table values are the answer for a skill that is not owned.
    SkillPropValue value{skill.Damage, skill.CD, skill.Duration, skill.Range};
    const auto& owned = SaveData::Instance().SaveSkillDataDic;
    if (!owned) return value;
    const auto entry = owned->find(skillID);
    if (entry == owned->end() || !entry->second) return value;
    const int S = entry->second->SkillLevel;
    switch (skill.SkillTypeEnum) {
    case SkillTypeEnum::Grenade:
    case SkillTypeEnum::FireBomb:
    case SkillTypeEnum::Needle:
        // Level 1 keeps the table's damage and each further level adds Grade: 100 with Grade 20 at
        // level 3 gives 140.
        value.damage = skill.Damage + static_cast<float>(skill.Grade * (S - 1));
        break;
    default:
        // The cooldown shrinks by Grade percent of what is left at each level above 1, so it
        // compounds: 10 with Grade 10 at level 3 goes to 9 and then to 8.1.
        for (int level = 1; level < S; ++level)
            value.cd = value.cd - value.cd * static_cast<float>(skill.Grade) * 0.01f;
        break;
    }
    return value;
}

void MediumManager::Warm()
{
    const engine::DateTime now = engine::DateTime::Now();
    const PlayerData& player = SaveData::Instance().PlayerData;
    const auto wear = [&](int gunID) {
        const auto gun = FindSaveGun(gunID);
        if (!gun) return;
        // Stays zero for a gun without wear, so a long rest is not saved up against future wear.
        engine::TimeSpan carried;
        if (gun->Wastage > 0) {
            const engine::TimeSpan elapsed = now - gun->Time;
            engine::Log::Info("时间差" + std::to_string(elapsed.Ticks() / engine::TimeSpan::TicksPerSecond));
            const Rest rest = RestSince(gun->Time, now, WastReleaseTime);
            carried = rest.carried;
            // Rest is taken off before the new point is added. Wear 5 after 750 s at 300 s a point
            // drops to 3 and ends at 4, with Time set 150 s back so that those seconds count
            // towards the next point.
            gun->Wastage = std::max(0, gun->Wastage - rest.periods);
        }
        gun->Wastage += 1;
        gun->Time = now - carried;
    };
    wear(player.MainWeapon);
    wear(player.SubWeapon);
    const auto main = FindSaveGun(player.MainWeapon);
    const auto sub = FindSaveGun(player.SubWeapon);
    // The cap comes after the rest and the new point, so the stored wear of both guns ends at 50
    // or less.
    if (main) main->Wastage = std::min(main->Wastage, 50);
    if (sub) sub->Wastage = std::min(sub->Wastage, 50);
    engine::Log::Info("武器磨损" + std::to_string(main ? main->Wastage : 0));
    engine::Log::Info("武器磨损" + std::to_string(sub ? sub->Wastage : 0));
}

void MediumManager::ReflashAllSaveGunsWarm()
{
    const engine::DateTime now = engine::DateTime::Now();
    auto& guns = SaveData::Instance().SaveGunDataDic;
    if (!guns) return;
    for (const auto& [id, gun] : *guns) {
        if (!gun || gun->Wastage <= 0) continue;
        const Rest rest = RestSince(gun->Time, now, WastReleaseTime);
        // Time must stay as it is until a whole period has passed; moving it to now would throw
        // away the seconds already rested, and frequent calls would keep a gun from recovering.
        if (rest.periods <= 0) continue;
        gun->Wastage = std::max(0, gun->Wastage - rest.periods);
        // Only the whole periods are used up, so many short calls take off as much wear as one
        // late call.
        gun->Time = now - rest.carried;
    }
}

void MediumManager::FreshPlayerSpaceEquipList()
{
    auto& bag = SaveData::Instance().PlayerData.PlayerSpaceEquipList;
    if (!bag) return;
    // Strength is the stat with its Strengthen percentage, unrounded: 20 at 10 counts as 22 and
    // goes before 21 at 0.
    SortBag(
        *bag, [](const EquipData& item) { return item.EquipEnum; },
        [](const EquipData& item) { return EquipStat(item) + EquipStat(item) * item.Strengthen * 0.01f; });
}

void MediumManager::FreshPlayerSpaceWeaponEquipList()
{
    auto& bag = SaveData::Instance().PlayerData.PlayerSpaceWeaponEquipList;
    if (!bag) return;
    // Kind is compared before strength, so a Bullet's damage is never weighed against a Clip's
    // bullet count.
    SortBag(
        *bag, [](const WeaponEquipData& item) { return item.WeaponEquipEnum; },
        [](const WeaponEquipData& item) { return WeaponEquipStat(item); });
}

}  // namespace game
