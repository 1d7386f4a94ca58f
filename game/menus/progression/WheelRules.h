#pragma once
#include "game/framework/save/CardEnum.h"

namespace game {

// The numbers of the lucky wheel: what a prize draw gives, how a spin slows down and where it stops.
namespace WheelRules {

constexpr int Sectors = 8;
constexpr int SpinPrice = 20;   // gold bars
constexpr int CardPieces = 50;  // a gun or skill prize's cards

// The kind of prize for a uniform value v in [0, 1]: skill 25 %, gun 40 %, attachment 25 %, equipment 5 %,
// tattoo 5 %; a player without a star-1 skill gets a gun instead of a skill.
CardEnum DrawKind(float v, bool hasStarOneSkill);
// The first step in degrees per frame of a spin that aims at θ; every later frame takes 1/200 of it off.
float FirstStep(float theta);
// The sector under the pointer for a wheel turned by that angle (any value, taken in [0, 360)).
int SectorOf(float degrees);
// The cards of a prize of that kind.
int CountOf(CardEnum kind);

}  // namespace WheelRules
}  // namespace game
