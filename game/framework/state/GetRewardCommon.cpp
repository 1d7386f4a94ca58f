/*
 * Rolls random equipment and attachments, and picks random owned guns, skills and tattoo numbers.
 * An item starts as a copy of a given or random table row; one uniform draw chooses a base from an
 * odds table, a second draw adds a small spread, and that single roll then sets the stat, the
 * star, the name and, through the name, the table id. The template draw comes before the roll, so
 * reordering them changes what a given random sequence yields.
 */
#include "game/framework/state/GetRewardCommon.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/framework/data/EnumNames.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <array>
#include <utility>

namespace game {

namespace {

// Bounds of v and the base they give, strongest first; a v past every bound gives 1.
constexpr std::array<std::pair<float, int>, 9> NormalOdds = {{{0.0005f, 46},
                                                              {0.002f, 41},
                                                              {0.005f, 36},
                                                              {0.01f, 31},
                                                              {0.02f, 26},
                                                              {0.04f, 21},
                                                              {0.07f, 16},
                                                              {0.12f, 11},
                                                              {0.3f, 6}}};
// The bounds are cumulative, so an entry's own chance is its bound less the one before: base 41
// has 0.02 - 0.005 = 1.5% here. Falling past the last bound to base 1 happens about 5% of the
// time, against 70% with the normal odds.
constexpr std::array<std::pair<float, int>, 9> HighOdds = {{{0.005f, 46},
                                                            {0.02f, 41},
                                                            {0.05f, 36},
                                                            {0.09f, 31},
                                                            {0.15f, 26},
                                                            {0.3f, 21},
                                                            {0.6f, 16},
                                                            {0.85f, 11},
                                                            {0.95f, 6}}};

template <class Row>
std::shared_ptr<Row> RandomRow(const std::vector<std::shared_ptr<Row>>& table)
{
    // With no rows there is no valid index to draw, so the callers get null and log it.
    if (table.empty()) return nullptr;
    return table[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(table.size())))];
}

// Finds the id of the first row with this name. When there is none the error is logged and the
// caller's fallback is kept, which for a rolled item is the template's own id.
template <class Row>
int IdOfName(const std::vector<std::shared_ptr<Row>>& table, const std::string& name, int fallback)
{
    for (const auto& row : table)
        if (row->Name == name) return row->ID;
    engine::Log::Error("No table row named " + name);
    return fallback;
}

// An owned id without a table row is skipped, so that a pick is always a real row.
template <class T>
std::shared_ptr<T> PickOne(std::vector<std::shared_ptr<T>> owned)
{
    // The list was taken by value, so dropping the null entries does not touch the caller's copy.
    std::erase(owned, nullptr);
    if (owned.empty()) return nullptr;
    return owned[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(owned.size())))];
}

}  // namespace

GetRewardCommon& GetRewardCommon::Instance()
{
    static GetRewardCommon instance;
    return instance;
}

int GetRewardCommon::StarOf(int roll)
{
    if (roll <= 10) return 1;
    if (roll <= 20) return 2;
    if (roll <= 30) return 3;
    if (roll <= 40) return 4;
    return 5;
}

int GetRewardCommon::EquipRollBase(float v, bool isHeigh)
{
    // The first bound above v wins, so the tables must stay in ascending order. The comparison is
    // strict: with the normal odds v = 0.01 misses the 0.01 entry and gets 26 from the next one.
    for (const auto& [bound, base] : isHeigh ? HighOdds : NormalOdds)
        if (v < bound) return base;
    return 1;
}

int GetRewardCommon::MatchRollBase(float v, int matchLevel)
{
    // Every bound grows in proportion to the level. At level 10 they are 0.001, 0.004, 0.01 and
    // 0.05, so about 95% of draws still give 1; at level 0 no v from 0 up can pass a bound and the
    // base is 1.
    const auto m = static_cast<float>(matchLevel);
    if (v < m * 0.0001f) return 41;
    if (v < m * 0.0004f) return 31;
    if (v < m * 0.001f) return 21;
    if (v < m * 0.005f) return 11;
    return 1;
}

int GetRewardCommon::GetEquipPropRandom(bool isHeigh, int increase) const
{
    const int base = EquipRollBase(engine::Random::Value(), isHeigh);
    // The draw adds 0 to 4, so base 46 gives 46 to 50 and base 1 gives 1 to 5. Without an increase
    // the result is already in range; the clamp is for the increase, as in 46 + 4 + 3 = 53, which
    // becomes 50.
    return std::clamp(base + engine::Random::Range(0, 5) + increase, 1, 50);
}

int GetRewardCommon::GetMatchEquipPropRandom() const
{
    const int base = MatchRollBase(engine::Random::Value(), SaveData::Instance().MatchLevel);
    // Adds 0 to 9, so each base covers exactly one star: 1 gives 1 to 10 and 41 gives 41 to 50. No
    // clamp is needed.
    return base + engine::Random::Range(0, 10);
}

std::shared_ptr<WeaponEquipData> GetRewardCommon::GetAWeaponEquipData(const std::shared_ptr<WeaponEquipData>& wedPref,
                                                                      bool isHigh, int increase) const
{
    const auto& table = MediumManager::Instance()->m_weaponEquipDatas;
    const std::shared_ptr<WeaponEquipData> source = wedPref ? wedPref : RandomRow(table);
    if (!source) {
        engine::Log::Error("The attachment table is empty; no attachment rolled");
        return nullptr;
    }
    auto copy = source->Copy<WeaponEquipData>();
    engine::Log::Info("武器装备名称是：" + copy->Name);
    const int x = GetEquipPropRandom(isHigh, increase);
    const auto roll = static_cast<float>(x);
    switch (copy->WeaponEquipEnum) {
    case WeaponEquipEnum::Bullet:
        copy->Damage = roll;
        break;
    case WeaponEquipEnum::Clip:
        copy->Bullet = x;
        break;
    case WeaponEquipEnum::Barrel:
        copy->Critc = roll;
        break;
    case WeaponEquipEnum::Mirror:
        copy->Accurate = roll;
        break;
    }
    copy->Star = StarOf(x);
    // The id lookup below goes by this name, so the star must be set first and the name before the
    // id. A roll of 34 on a Clip has star 4 and looks for "Clip4".
    copy->Name = std::string(EnumName(copy->WeaponEquipEnum)) + std::to_string(copy->Star);
    copy->RadioValue = roll;
    copy->ID = IdOfName(table, copy->Name, copy->ID);
    return copy;
}

std::shared_ptr<EquipData> GetRewardCommon::GetAEquipData(const std::shared_ptr<EquipData>& edPref, bool isHigh,
                                                          int increase) const
{
    // The lambda borrows the arguments by reference, which holds because RollEquip calls it before
    // returning and does not keep it.
    return RollEquip(edPref, [&] { return GetEquipPropRandom(isHigh, increase); });
}

std::shared_ptr<EquipData> GetRewardCommon::GetAMatchEquipData(const std::shared_ptr<EquipData>& edPref) const
{
    return RollEquip(edPref, [this] { return GetMatchEquipPropRandom(); });
}

std::shared_ptr<EquipData> GetRewardCommon::RollEquip(const std::shared_ptr<EquipData>& edPref,
                                                      const std::function<int()>& roll) const
{
    const auto& table = MediumManager::Instance()->m_equipDatas;
    const std::shared_ptr<EquipData> source = edPref ? edPref : RandomRow(table);
    if (!source) {
        engine::Log::Error("The equipment table is empty; no equipment rolled");
        return nullptr;
    }
    auto copy = source->Copy<EquipData>();
    engine::Log::Info("装备名称是：" + copy->Name);
    // Drawn after the template and only for an item that has a stat to roll: the order of the draws is the game's.
    const int x = copy->EquipEnum == EquipEnum::None ? 0 : roll();
    // Maps the roll linearly onto the stat's range, with 50 reaching the high end. A helmet rolled
    // 25 gets 1 + 34 * 25 / 50 = 18; the lowest roll, 1, gives 1.68, a little above the low end.
    const auto scale = [x](float low, float high) { return low + (high - low) * static_cast<float>(x) / 50.0f; };
    bool rolled = true;
    switch (copy->EquipEnum) {
    case EquipEnum::Helmet:
    case EquipEnum::Glass:
        copy->Defence = scale(1.0f, 35.0f);
        break;
    case EquipEnum::Shoe:
        copy->MoveSpeed = scale(10.0f, 100.0f);
        break;
    case EquipEnum::BodyArmor:
    case EquipEnum::Medicine:
        copy->Health = scale(10.0f, 800.0f);
        break;
    case EquipEnum::Glove:
        copy->Damage = scale(50.0f, 1500.0f);
        break;
    case EquipEnum::None:
        rolled = false;
        break;
    }
    // A None item keeps the template's star, name and radio value, so the lookup below searches
    // for its unchanged name.
    if (rolled) {
        copy->Star = StarOf(x);
        copy->Name = std::string(EnumName(copy->EquipEnum)) + std::to_string(copy->Star);
        copy->RadioValue = static_cast<float>(x);
    }
    copy->ID = IdOfName(table, copy->Name, copy->ID);
    return copy;
}

std::shared_ptr<GunData> GetRewardCommon::GetARandomAlreadyHasGunData() const
{
    return PickOne(MediumManager::Instance()->GetAlreadyHasGunList());
}

std::shared_ptr<SkillData> GetRewardCommon::GetARandomAlreadyHasSkillData() const
{
    return PickOne(MediumManager::Instance()->GetAlreadyHasSkillDatas());
}

int GetRewardCommon::GetARandomTattoCardID() const
{
    // The upper bound is exclusive, hence the + 1: a count of 5 gives 1 to 5.
    return engine::Random::Range(1, MediumManager::Instance()->TattoCount + 1);
}

}  // namespace game
