#pragma once

namespace game {

// A gun's class as its stats asset codes it (unlike WeaponTypeEnum of the gun table).
enum class WeaponType
{
    NONE = 0,
    PISTOL = 1,
    SHOTGUN = 2,
    SMG = 3,
    SR = 4,
};

// How a gun's shot is cast.
enum class ShootType
{
    AUTO = 0,
    RAYCAST = 1,
    RELEASE = 2,
};

}  // namespace game
