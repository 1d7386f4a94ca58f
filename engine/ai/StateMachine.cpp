/*
 * Runs an event-driven machine whose states hold lists of actions. The asset is loaded on first
 * need, its actions are built once, and StartMachine enters the start state. Events go into a
 * queue that ProcessEvents drains, with one Exit and one Enter per matching transition; when all
 * actions of a state have finished, a finish event is queued as well. Action hooks may call back
 * into the machine: the processing and changing flags put off nested draining, and the visit
 * number, raised by each Enter, shows whether the state has been left meanwhile.
 */
#include "engine/ai/StateMachine.h"

#include "engine/ai/FieldApply.h"
#include "engine/ai/StateMachineAsset.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <exception>

namespace engine::ai {

StateMachine::StateMachine() = default;

// The copy shares the asset but declares its own variables with the source's current values. Built
// actions, the event queue and the current state are not carried over, so the copy builds its own
// actions when it starts.
StateMachine::StateMachine(const StateMachine& other)
    : Behaviour(other), machinePath(other.machinePath), fsmName(other.fsmName),
      startWhenEnabled(other.startWhenEnabled), restartOnEnable(other.restartOnEnable), asset(other.asset),
      loadFailed(other.loadFailed)
{
    for (const auto& variable : other.variables.All())
        variables.Declare(variable->GetName(), variable->GetValue());
}

StateMachine::~StateMachine() = default;

// Runs one action hook and logs what it throws. Enter and Exit depend on this: an exception
// passing through them would leave changing set, and ProcessEvents would then return at once on
// each call.
template <class Fn>
void StateMachine::Call(FsmAction& action, const char* hook, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        Log::Error("Exception in " + action.GetTypeName() + "." + hook + " of '" + GetSceneObject()->GetPath() +
                   "': " + error.what());
    } catch (...) {
        Log::Error("Exception in " + action.GetTypeName() + "." + hook + " of '" + GetSceneObject()->GetPath() +
                   "': unknown exception");
    }
}

void StateMachine::SetAsset(std::shared_ptr<const StateMachineAsset> newAsset)
{
    // Stopping comes first because OnExit still has to run on the old actions, which are destroyed
    // below.
    StopMachine();
    asset = std::move(newAsset);
    states.clear();
    built = false;
    loadFailed = false;
    if (!asset) return;
    for (const auto& variable : asset->GetVariables().All())
        variables.Declare(variable->GetName(), variable->GetValue());
}

const StateMachineAsset* StateMachine::GetAsset()
{
    EnsureAsset();
    return asset.get();
}

const std::string& StateMachine::GetMachineName()
{
    // A name set on the component wins and does not cause the asset to load.
    if (!fsmName.empty() || !EnsureAsset()) return fsmName;
    return asset->GetName();
}

bool StateMachine::EnsureAsset()
{
    if (asset) return true;
    if (loadFailed) return false;
    loadFailed = true;  // one error line per component
    if (machinePath.empty()) {
        Log::Error("StateMachine on '" + GetSceneObject()->GetPath() + "' has no asset; it does nothing.");
        return false;
    }
    auto loaded = StateMachineAsset::Load(machinePath);
    if (!loaded) return false;
    // SetAsset clears loadFailed again, so the mark set above remains only after a failure.
    SetAsset(std::move(loaded));
    return true;
}

bool StateMachine::EnsureBuilt()
{
    if (built) return true;
    if (!EnsureAsset()) return false;
    Build();
    built = true;
    return true;
}

void StateMachine::Build()
{
    const auto& defs = asset->GetStates();
    states.resize(defs.size());
    for (std::size_t s = 0; s < defs.size(); ++s) {
        // These pointers lead into the asset's own list, which the asset member keeps alive;
        // SetAsset clears the states when it replaces the asset.
        states[s].def = &defs[s];
        for (const FsmActionDef& def : defs[s].actions) {
            const std::string where =
                "State machine '" + asset->GetPath() + "': state '" + defs[s].name + "', action '" + def.type + "'";
            std::unique_ptr<FsmAction> action = FsmActionRegistry::Create(def.type);
            if (!action) {
                Log::Error(where + ": no action class has this type; skipped.");
                continue;
            }
            action->machine = this;
            action->typeName = def.type;
            action->stateIndex = int(s);
            // Reset comes before ApplyFields, so that values from the asset override whatever it
            // assigns.
            action->Reset();
            FieldList fields;
            action->DeclareFields(fields);
            ApplyFields(fields, def.fields, FieldContext{where, &variables, {}});
            states[s].actions.push_back(std::move(action));
        }
    }
}

void StateMachine::StartMachine()
{
    if (IsRunning() || !EnsureBuilt()) return;
    queue.clear();
    Enter(asset->GetStartState());
    // Events raised during Enter were only queued, since changing was set; they are handled here.
    ProcessEvents();
}

void StateMachine::StopMachine()
{
    if (!IsRunning()) return;
    // Exit reads states[current], so current may become -1 only afterwards.
    Exit();
    current = -1;
    queue.clear();
}

void StateMachine::SendEvent(std::string_view name)
{
    if (!IsRunning() || !IsActiveAndEnabled()) return;
    // Visit 0 marks an event that is valid in whichever state is current when its turn comes.
    queue.push_back({std::string(name), 0});
    ProcessEvents();
}

std::string_view StateMachine::GetActiveStateName() const
{
    return IsRunning() ? std::string_view(states[current].def->name) : std::string_view();
}

void StateMachine::ProcessEvents()
{
    if (processing || changing) return;  // the outer call picks the event up
    processing = true;
    int transitions = 0;
    while (!queue.empty() && IsRunning()) {
        const PendingEvent& event = queue.front();
        // A finish event counts only for the visit that queued it. If it was queued in visit 3 and
        // an earlier event has since led to visit 4, it gets target -1 and is dropped.
        const int target = (event.visit != 0 && event.visit != visit) ? -1 : FindTransition(event.name);
        if (target < 0) {
            queue.pop_front();
            continue;
        }
        if (transitions == MaxTransitionsPerCall) {
            Log::Error("State machine '" + GetMachineName() + "' on '" + GetSceneObject()->GetPath() + "' made " +
                       std::to_string(MaxTransitionsPerCall) + " transitions at once; it goes on next frame.");
            // The event stays at the front of the queue, so the ProcessEvents call in the next
            // Update takes it up. This keeps states that trigger each other from looping endlessly
            // within one call.
            break;
        }
        // Removed before the hooks run, because they may add events or stop the machine, which
        // clears the queue.
        queue.pop_front();
        ++transitions;
        Exit();
        Enter(target);
    }
    processing = false;
}

// The state's own transitions come before the global ones, so a state can override a global event.
// Within a list the first match wins.
int StateMachine::FindTransition(std::string_view event) const
{
    for (const FsmTransitionDef& transition : states[current].def->transitions)
        if (transition.event == event) return transition.target;
    for (const FsmTransitionDef& transition : asset->GetGlobalTransitions())
        if (transition.event == event) return transition.target;
    return -1;
}

void StateMachine::Enter(int state)
{
    current = state;
    const std::uint64_t thisVisit = ++visit;
    changing = true;
    // All actions are marked before the first OnEnter, so one that finishes during another's
    // OnEnter keeps its mark.
    for (const auto& action : states[state].actions) {
        action->finished = false;
        action->visit = thisVisit;
    }
    for (const auto& action : states[state].actions) {
        Call(*action, "OnEnter", [&] { action->OnEnter(); });
        if (visit != thisVisit || !IsRunning()) break;  // an action stopped the machine
    }
    changing = false;
    // A state without actions counts as finished at once. The event is only queued here; the
    // caller drains the queue.
    if (visit == thisVisit && IsRunning() && AllFinished()) queue.push_back({std::string(FinishedEvent), thisVisit});
}

void StateMachine::Exit()
{
    changing = true;
    // Finished actions get OnExit too.
    for (const auto& action : states[current].actions)
        Call(*action, "OnExit", [&] { action->OnExit(); });
    changing = false;
}

void StateMachine::OnActionFinished(FsmAction& action)
{
    if (!IsRunning() || action.stateIndex != current || action.visit != visit) return;  // its state is over
    action.finished = true;
    if (changing || !AllFinished()) return;  // Enter checks once every action has entered
    queue.push_back({std::string(FinishedEvent), visit});
    ProcessEvents();
}

bool StateMachine::AllFinished() const
{
    for (const auto& action : states[current].actions)
        if (!action->finished) return false;
    return true;
}

void StateMachine::Update()
{
    if (!IsRunning()) return;
    // An OnUpdate may send an event that changes the state at once. The visit number reveals this
    // even when the machine re-entered the same state, and the remaining actions are then left out
    // for this frame.
    const std::uint64_t thisVisit = visit;
    for (const auto& action : states[current].actions) {
        if (!action->finished) Call(*action, "OnUpdate", [&] { action->OnUpdate(); });
        if (visit != thisVisit || !IsRunning()) return;
    }
    ProcessEvents();
}

bool StateMachine::HasVariable(std::string_view name)
{
    // Loading the asset declares its variables, so this must come before the lookup here and in
    // the accessors below.
    EnsureAsset();
    return variables.Has(name);
}

SharedVariable* StateMachine::GetVariable(std::string_view name)
{
    EnsureAsset();
    return variables.Find(name);
}

VariableSet& StateMachine::GetVariables()
{
    EnsureAsset();
    return variables;
}

void StateMachine::SetVariableValue(std::string_view name, const VariableValue& value)
{
    EnsureAsset();
    variables.Set(name, value);
}

std::string StateMachine::Dump() const
{
    // Being const, this does not load the asset, so the name may be empty before the first use.
    const std::string& name = !fsmName.empty() || !asset ? fsmName : asset->GetName();
    std::string out = "Machine '" + name + "' on '" + GetSceneObject()->GetPath() + "': ";
    if (!IsRunning()) return out + "stopped\n";
    out += "state '" + states[current].def->name + "'\n";
    for (const auto& action : states[current].actions)
        if (!action->finished) out += "  " + action->GetTypeName() + "\n";
    return out;
}

void StateMachine::Start()
{
    startedOnce = true;
    if (startWhenEnabled) StartMachine();
}

void StateMachine::OnEnable()
{
    // Until Start has run, starting is left to it; this covers later enabling only.
    if (startedOnce && restartOnEnable && startWhenEnabled) StartMachine();
}

void StateMachine::OnDisable()
{
    // Without restartOnEnable the machine keeps its state while disabled, though SendEvent ignores
    // events until it is active again.
    if (restartOnEnable) StopMachine();
}

void StateMachine::OnDestroy() { StopMachine(); }

}  // namespace engine::ai
