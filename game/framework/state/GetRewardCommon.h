#pragma once
#include "game/framework/data/EquipData.h"
#include "game/framework/data/GunData.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/data/WeaponEquipData.h"

#include <functional>
#include <memory>

namespace game {

// The random reward maker: rolls attachments and equipment and picks owned guns, skills and tattoos. It makes
// data only; crediting is the reward panel's. It keeps no state.
class GetRewardCommon
{
public:
    static GetRewardCommon& Instance();

    // Without a template a random table row is the template; the result is a copy owned by the caller.
    std::shared_ptr<WeaponEquipData> GetAWeaponEquipData(const std::shared_ptr<WeaponEquipData>& wedPref, bool isHigh,
                                                         int increase) const;
    std::shared_ptr<EquipData> GetAEquipData(const std::shared_ptr<EquipData>& edPref, bool isHigh, int increase) const;
    // Odds grow with the arena level.
    std::shared_ptr<EquipData> GetAMatchEquipData(const std::shared_ptr<EquipData>& edPref) const;

    // The stat roll, 1 to 50.
    int GetEquipPropRandom(bool isHeigh, int increase) const;
    int GetMatchEquipPropRandom() const;

    // None when nothing is owned.
    std::shared_ptr<GunData> GetARandomAlreadyHasGunData() const;
    std::shared_ptr<SkillData> GetARandomAlreadyHasSkillData() const;
    int GetARandomTattoCardID() const;

    // The star of a roll: 1 up to 10, 2 up to 20, ... 5 above 40.
    static int StarOf(int roll);
    // The base of the normal or high odds table for a uniform value v.
    static int EquipRollBase(float v, bool isHeigh);
    static int MatchRollBase(float v, int matchLevel);

private:
    // Picks and copies the template, then draws the stat roll through `roll` (not for a None item).
    std::shared_ptr<EquipData> RollEquip(const std::shared_ptr<EquipData>& edPref,
                                         const std::function<int()>& roll) const;
};

}  // namespace game
