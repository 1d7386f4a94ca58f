#pragma once

// The parts of RegisterCombatContent, one file each.
namespace content {

void RegisterCombatEffects();  // muzzle flash, tracer, sparks, bullet hole, invulnerability and heal effects
void RegisterPlayerRig();      // "FPSControllerObj" with its guns, and its death object
void RegisterKillBanner();      // the kill-streak banners "Prefabs/UI/Effect/HeadShot 1"
void RegisterCombatRange();

}  // namespace content
