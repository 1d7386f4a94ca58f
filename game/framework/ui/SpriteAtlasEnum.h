#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace game {

// The ten sprite atlases, each loaded from "Prefabs/UI/" + its name and registered under its name.
enum class SpriteAtlasEnum : std::int32_t
{
    CountryAtlas,
    WeaponAtlas,
    AvatarAtlas,
    EquipIconAtlas,
    SkillAtlas,
    NumberAtlas,
    RankIconAtlas,
    PhizAtlas,
    ModeAtlas,
    OtherAtlas,
};

inline constexpr std::array<std::string_view, 10> SpriteAtlasNames = {
    "CountryAtlas", "WeaponAtlas",   "AvatarAtlas", "EquipIconAtlas", "SkillAtlas",
    "NumberAtlas",  "RankIconAtlas", "PhizAtlas",   "ModeAtlas",      "OtherAtlas"};

inline constexpr std::string_view ToString(SpriteAtlasEnum atlas)
{
    const auto index = static_cast<std::size_t>(atlas);
    return index < SpriteAtlasNames.size() ? SpriteAtlasNames[index] : std::string_view{};
}

}  // namespace game
