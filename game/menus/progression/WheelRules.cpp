/*
 * Works out the lucky wheel's draws, spin speed and stopping sector from plain numbers, with no
 * state kept between calls.
 */
#include "game/menus/progression/WheelRules.h"

#include <algorithm>
#include <cmath>

namespace game::WheelRules {

CardEnum DrawKind(float v, bool hasStarOneSkill)
{
    // Moves the whole skill band into the gun band: 0 to 0.25 becomes 0.3 to 0.55, so the other
    // kinds keep their odds.
    if (v < 0.25f && !hasStarOneSkill) v += 0.3f;
    if (v < 0.25f) return CardEnum::SKILL;
    if (v < 0.65f) return CardEnum::WEAPON;
    if (v < 0.9f) return CardEnum::WEAPONEQUIP;
    if (v < 0.95f) return CardEnum::EQUIP;
    return CardEnum::TATTO;
}

// Aiming at 90 degrees gives 1530 * 2 / 90 = 34 degrees for the first frame.
float FirstStep(float theta) { return (theta + 1440.0f) * 2.0f / 90.0f; }

int SectorOf(float degrees)
{
    float angle = std::fmod(degrees, 360.0f);
    // fmod keeps the sign, so -30 becomes 330 and falls in sector 7.
    if (angle < 0.0f) angle += 360.0f;
    // A tiny negative angle can round to exactly 360 after the addition, which would give sector
    // 8; the clamp keeps it at 7.
    return std::clamp(static_cast<int>(angle) / 45, 0, Sectors - 1);
}

int CountOf(CardEnum kind) { return kind == CardEnum::WEAPON || kind == CardEnum::SKILL ? CardPieces : 1; }

}  // namespace game::WheelRules
