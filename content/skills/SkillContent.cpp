#include "content/ContentParts.h"
#include "content/skills/SkillParts.h"

namespace content {

void RegisterSkillContent()
{
    RegisterGrenades();
    RegisterSkillBar();
    RegisterBuildPieces();
}

}  // namespace content
