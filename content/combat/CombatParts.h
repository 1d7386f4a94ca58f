#pragma once

// The parts of RegisterCombatContent, one file each.
namespace content {

void RegisterCombatEffects();  // muzzle flash, tracer, sparks, bullet hole, invulnerability and heal effects
void RegisterPlayerRig();      // "FPSControllerObj" with its guns, and its death object
void RegisterCombatRange();

}  // namespace content
