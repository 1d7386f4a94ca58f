/*
 * Runs the grenade, skill bar, build piece and skill action registrations in one call.
 */
#include "content/ContentParts.h"
#include "content/skills/SkillParts.h"
#include "game/enemies/skills/SkillActions.h"

namespace content {

void RegisterSkillContent()
{
    RegisterGrenades();
    RegisterSkillBar();
    RegisterBuildPieces();
    game::RegisterSkillActions();
}

}  // namespace content
