#pragma once

namespace game::stategraph {

// The reach of a soldier's gun class.
enum class WeaponType
{
    NONE = 0,
    SHORT = 1,
    LONG = 2,
};

}  // namespace game::stategraph
