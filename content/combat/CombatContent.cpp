/*
 * Registers the combat effects, player rig, kill banner and range in turn.
 */
#include "content/ContentParts.h"
#include "content/combat/CombatParts.h"

namespace content {

void RegisterCombatContent()
{
    RegisterCombatEffects();
    RegisterPlayerRig();
    RegisterKillBanner();
    RegisterCombatRange();
}

}  // namespace content
