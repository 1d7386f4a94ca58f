/*
 * Formats a gun's stats for logs and adds two sets of stats field by field.
 */
#include "game/framework/data/GunPropValue.h"

#include "engine/core/Format.h"

namespace game {

std::string GunPropValue::ToString() const
{
    using engine::format::General;
    return "Firepower:" + General(firepower) + " Ammunition:" + std::to_string(ammunition) +
           " CriticalStrike:" + General(criticalStrike) + " Accuracy:" + General(accuracy);
}

GunPropValue operator+(const GunPropValue& a, const GunPropValue& b)
{
    // Values fill the struct in its declaration order, so reordering its fields means reordering
    // these sums. Magazines of 30 and 5 give 35.
    return {a.firepower + b.firepower, a.ammunition + b.ammunition, a.criticalStrike + b.criticalStrike,
            a.accuracy + b.accuracy,   a.shotRate + b.shotRate,     a.recoil + b.recoil};
}

}  // namespace game
