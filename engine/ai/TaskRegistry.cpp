/*
 * Holds the process-wide table from type names to task classes and fills it with the stock nodes.
 * The table is made on the first call of Types, which Register, Create and Has all go through, so
 * the stock names are in place before a caller can add or look up its own.
 */
#include "engine/ai/TaskRegistry.h"

#include "engine/ai/CanSeeObject.h"
#include "engine/ai/CompareVariable.h"
#include "engine/ai/Cooldown.h"
#include "engine/ai/HasReceivedEvent.h"
#include "engine/ai/Inverter.h"
#include "engine/ai/LogMessage.h"
#include "engine/ai/Parallel.h"
#include "engine/ai/RandomComposite.h"
#include "engine/ai/RandomProbability.h"
#include "engine/ai/Repeater.h"
#include "engine/ai/ReturnFailure.h"
#include "engine/ai/ReturnSuccess.h"
#include "engine/ai/Selector.h"
#include "engine/ai/SendEvent.h"
#include "engine/ai/Sequence.h"
#include "engine/ai/SetVariable.h"
#include "engine/ai/StateMachineTasks.h"
#include "engine/ai/UntilResult.h"
#include "engine/ai/Wait.h"
#include "engine/ai/WithinDistance.h"

namespace engine::ai {

namespace {
// The strings are what tree assets write as "type"; renaming one breaks the trees that use it,
// while the class behind it can be renamed freely.
void RegisterStockTasks(TypeRegistry<Task>& types)
{
    types.Register<Sequence>("Sequence");
    types.Register<Selector>("Selector");
    types.Register<Parallel>("Parallel");
    types.Register<ParallelSelector>("ParallelSelector");
    types.Register<RandomSequence>("RandomSequence");
    types.Register<RandomSelector>("RandomSelector");

    types.Register<Inverter>("Inverter");
    types.Register<Repeater>("Repeater");
    types.Register<UntilSuccess>("UntilSuccess");
    types.Register<UntilFailure>("UntilFailure");
    types.Register<Cooldown>("Cooldown");
    types.Register<ReturnSuccess>("ReturnSuccess");
    types.Register<ReturnFailure>("ReturnFailure");

    types.Register<Wait>("Wait");
    // The asset name differs from the class name here: trees write "Log".
    types.Register<LogMessage>("Log");
    types.Register<SetVariable>("SetVariable");
    types.Register<SendEvent>("SendEvent");
    types.Register<StartStateMachine>("StartStateMachine");
    types.Register<SendStateMachineEvent>("SendStateMachineEvent");

    types.Register<CompareVariable>("CompareVariable");
    types.Register<HasReceivedEvent>("HasReceivedEvent");
    types.Register<WithinDistance>("WithinDistance");
    types.Register<CanSeeObject>("CanSeeObject");
    types.Register<RandomProbability>("RandomProbability");
}
}  // namespace

TypeRegistry<Task>& TaskRegistry::Types()
{
    static TypeRegistry<Task> types = [] {
        TypeRegistry<Task> made;
        // The table is passed in directly. Going through TaskRegistry::Register would call Types
        // again while its static is still being initialised, which C++ does not allow.
        RegisterStockTasks(made);
        return made;
    }();
    return types;
}

}  // namespace engine::ai
