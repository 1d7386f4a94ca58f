/*
 * Formats a skill's four stats as one log line, in the order the struct declares them.
 */
#include "game/framework/data/SkillPropValue.h"

#include "engine/core/Format.h"

namespace game {

std::string SkillPropValue::ToString() const
{
    using engine::format::General;
    return "Damage:" + General(damage) + " CD:" + General(cd) + " Duration:" + General(duration) +
           " Range:" + General(range);
}

}  // namespace game
