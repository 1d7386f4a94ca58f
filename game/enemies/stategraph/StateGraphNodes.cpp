/*
 * Fills the graph registry with the soldiers' node types: thirteen decisions, then thirteen
 * actions, each a C++ class paired with the text name that a state graph asset refers to it by.
 * The function has no inputs and no branches, so each call issues the same twenty-six
 * registrations. It has to run before a graph that names these nodes is loaded, since the names
 * are resolved through the registry.
 */
#include "game/enemies/stategraph/StateGraphNodes.h"

#include "engine/ai/StateGraph.h"
#include "game/enemies/stategraph/AdvanceCoverDecision.h"
#include "game/enemies/stategraph/ClearShotDecision.h"
#include "game/enemies/stategraph/EndBurstDecision.h"
#include "game/enemies/stategraph/EngageDecision.h"
#include "game/enemies/stategraph/FeelAlertDecision.h"
#include "game/enemies/stategraph/FocusDecision.h"
#include "game/enemies/stategraph/HearDecision.h"
#include "game/enemies/stategraph/LookDecision.h"
#include "game/enemies/stategraph/LowHealthDecision.h"
#include "game/enemies/stategraph/ReachedPointDecision.h"
#include "game/enemies/stategraph/TakeCoverDecision.h"
#include "game/enemies/stategraph/TargetDeadDecision.h"
#include "game/enemies/stategraph/WaitedDecision.h"
#include "game/enemies/stategraph/AttackAction.h"
#include "game/enemies/stategraph/DebugAimAction.h"
#include "game/enemies/stategraph/ExitFocusAction.h"
#include "game/enemies/stategraph/FindCoverAction.h"
#include "game/enemies/stategraph/FleeAction.h"
#include "game/enemies/stategraph/FocusMoveAction.h"
#include "game/enemies/stategraph/GoToShotSpotAction.h"
#include "game/enemies/stategraph/PatrolAction.h"
#include "game/enemies/stategraph/ReloadAction.h"
#include "game/enemies/stategraph/ReturnToCoverAction.h"
#include "game/enemies/stategraph/SearchAction.h"
#include "game/enemies/stategraph/SpotFocusAction.h"
#include "game/enemies/stategraph/TakeCoverAction.h"

namespace game::stategraph {

// A new node class needs its header included above, because the template calls take the type
// itself, and one line in the group that matches its base class.
void RegisterStateGraphNodes()
{
    using engine::ai::GraphRegistry;
    // Nothing ties the text to the class in the angle brackets. Renaming a class leaves assets
    // working as long as the text stays; changing the text cuts off the assets that still use the
    // old name.
    GraphRegistry::RegisterDecision<AdvanceCoverDecision>("AdvanceCoverDecision");
    GraphRegistry::RegisterDecision<ClearShotDecision>("ClearShotDecision");
    GraphRegistry::RegisterDecision<EndBurstDecision>("EndBurstDecision");
    GraphRegistry::RegisterDecision<EngageDecision>("EngageDecision");
    GraphRegistry::RegisterDecision<FeelAlertDecision>("FeelAlertDecision");
    GraphRegistry::RegisterDecision<FocusDecision>("FocusDecision");
    GraphRegistry::RegisterDecision<HearDecision>("HearDecision");
    GraphRegistry::RegisterDecision<LookDecision>("LookDecision");
    GraphRegistry::RegisterDecision<LowHealthDecision>("LowHealthDecision");
    GraphRegistry::RegisterDecision<ReachedPointDecision>("ReachedPointDecision");
    // Works as a pair with TakeCoverAction below: the action draws waitInCoverTimer and counts
    // coverTime up, and this decision compares the two.
    GraphRegistry::RegisterDecision<TakeCoverDecision>("TakeCoverDecision");
    GraphRegistry::RegisterDecision<TargetDeadDecision>("TargetDeadDecision");
    GraphRegistry::RegisterDecision<WaitedDecision>("WaitedDecision");
    // Actions have their own registration call: they are run through Act, while the decisions
    // above answer through Decide.
    GraphRegistry::RegisterAction<AttackAction>("AttackAction");
    GraphRegistry::RegisterAction<DebugAimAction>("DebugAimAction");
    GraphRegistry::RegisterAction<ExitFocusAction>("ExitFocusAction");
    GraphRegistry::RegisterAction<FindCoverAction>("FindCoverAction");
    GraphRegistry::RegisterAction<FleeAction>("FleeAction");
    GraphRegistry::RegisterAction<FocusMoveAction>("FocusMoveAction");
    GraphRegistry::RegisterAction<GoToShotSpotAction>("GoToShotSpotAction");
    GraphRegistry::RegisterAction<PatrolAction>("PatrolAction");
    GraphRegistry::RegisterAction<ReloadAction>("ReloadAction");
    GraphRegistry::RegisterAction<ReturnToCoverAction>("ReturnToCoverAction");
    GraphRegistry::RegisterAction<SearchAction>("SearchAction");
    GraphRegistry::RegisterAction<SpotFocusAction>("SpotFocusAction");
    GraphRegistry::RegisterAction<TakeCoverAction>("TakeCoverAction");
}

}  // namespace game::stategraph
