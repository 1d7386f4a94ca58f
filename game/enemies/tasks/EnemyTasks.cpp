/*
 * Binds fourteen task classes to the names under which tree assets ask for them. The calls are
 * independent of each other and run without conditions, but a tree that is loaded before them
 * would not find these tasks.
 */
#include "game/enemies/tasks/EnemyTasks.h"

#include "engine/ai/TaskRegistry.h"
#include "game/enemies/tasks/MyAttack.h"
#include "game/enemies/tasks/MyTreateSkill.h"
#include "game/enemies/tasks/MyReload.h"
#include "game/enemies/tasks/MyCover.h"
#include "game/enemies/tasks/MyEnemyAttack.h"
#include "game/enemies/tasks/MyRunaway.h"
#include "game/enemies/tasks/MyChangePoint.h"
#include "game/enemies/tasks/MyEnemyPatrol.h"
#include "game/enemies/tasks/MyHealthBelow.h"
#include "game/enemies/tasks/MyDeath.h"
#include "game/enemies/tasks/MyJump.h"
#include "game/enemies/tasks/MyPatrol.h"
#include "game/enemies/tasks/MySeek.h"
#include "game/enemies/tasks/WithinDistance.h"

namespace game {

void RegisterEnemyTasks()
{
    using engine::ai::TaskRegistry;
    // Takes the name of the runtime's own distance condition, so trees that use that name get the
    // game's class.
    TaskRegistry::Register<WithinDistance>("WithinDistance");
    TaskRegistry::Register<MySeek>("MySeek");
    TaskRegistry::Register<MyAttack>("MyAttack");
    TaskRegistry::Register<MyJump>("MyJump");
    TaskRegistry::Register<MyDeath>("MyDeath");
    TaskRegistry::Register<MyPatrol>("MyPatrol");
    // The spelling is part of the asset format: altering this text alone would leave existing
    // trees without the task.
    TaskRegistry::Register<MyTreateSkill>("MyTreateSkill");
    TaskRegistry::Register<MyReload>("MyReload");
    TaskRegistry::Register<MyCover>("MyCover");
    TaskRegistry::Register<MyEnemyAttack>("MyEnemyAttack");
    TaskRegistry::Register<MyRunaway>("MyRunaway");
    TaskRegistry::Register<MyChangePoint>("MyChangePoint");
    TaskRegistry::Register<MyEnemyPatrol>("MyEnemyPatrol");
    TaskRegistry::Register<MyHealthBelow>("MyHealthBelow");
}

}  // namespace game
