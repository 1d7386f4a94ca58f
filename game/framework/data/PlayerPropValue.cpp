/*
 * Formats the player's stats for logs and adds two sets of stats field by field.
 */
#include "game/framework/data/PlayerPropValue.h"

#include "engine/core/Format.h"

namespace game {

std::string PlayerPropValue::ToString() const
{
    using engine::format::General;
    return "Health:" + General(health) + " Defence:" + General(defence) + " MoveSpeed:" + General(moveSpeed) +
           " Damage:" + General(damage);
}

PlayerPropValue operator+(const PlayerPropValue& a, const PlayerPropValue& b)
{
    // Positional: health comes first, as in the struct's declaration.
    return {a.health + b.health, a.defence + b.defence, a.moveSpeed + b.moveSpeed, a.damage + b.damage};
}

}  // namespace game
