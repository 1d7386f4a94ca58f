/*
 * Binds the skill action classes to the names the state-machine registry holds them under, all in
 * one call.
 */
#include "game/enemies/skills/SkillActions.h"

#include "game/enemies/skills/MyBuildSkill.h"
#include "game/enemies/skills/MyExplodeSkill.h"
#include "game/enemies/skills/MyHealSkill.h"
#include "game/enemies/skills/MyNeedleSkill.h"
#include "game/enemies/skills/MyPlaySound.h"
#include "game/enemies/skills/MyRemoveList.h"
#include "game/enemies/skills/MySummonSkill.h"
#include "game/enemies/skills/MyThrowSkill.h"

namespace game {

void RegisterSkillActions()
{
    using engine::ai::FsmActionRegistry;
    // The key is a plain string, separate from the class name, so renaming a class leaves its key
    // as it was. A further action needs its own line here and its header included above.
    FsmActionRegistry::Register<MyBuildSkill>("MyBuildSkill");
    FsmActionRegistry::Register<MyNeedleSkill>("MyNeedleSkill");
    FsmActionRegistry::Register<MyThrowSkill>("MyThrowSkill");
    FsmActionRegistry::Register<MyHealSkill>("MyHealSkill");
    FsmActionRegistry::Register<MySummonSkill>("MySummonSkill");
    FsmActionRegistry::Register<MyRemoveList>("MyRemoveList");
    FsmActionRegistry::Register<MyExplodeSkill>("MyExplodeSkill");
    FsmActionRegistry::Register<MyPlaySound>("MyPlaySound");
}

}  // namespace game
