/*
 * Runs a tree asset on a body, loading the asset and building its TreeRunner at first need and
 * ticking it from Update. The public calls act at once when the runner is idle; during its tick
 * they are left in `pending`, which Tick carries out after the runner has returned. `state` says
 * whether to tick, while `status` is the result shown outside. DoStart, DoStop and DoPause make
 * the changes and expect no tick to be under way.
 */
#include "engine/ai/BehaviorTree.h"

#include "engine/ai/TreeAsset.h"
#include "engine/ai/TreeRunner.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace engine::ai {

BehaviorTree::BehaviorTree() = default;

// The runner, run state, pending request and event handlers are not copied. A failed load is, so
// the copy does not try the same path again.
BehaviorTree::BehaviorTree(const BehaviorTree& other)
    : Behaviour(other), treePath(other.treePath), group(other.group), startWhenEnabled(other.startWhenEnabled),
      pauseWhenDisabled(other.pauseWhenDisabled), restartWhenComplete(other.restartWhenComplete),
      resetValuesOnRestart(other.resetValuesOnRestart), asset(other.asset), loadFailed(other.loadFailed)
{
    for (const auto& variable : other.variables.All())
        variables.Declare(variable->GetName(), variable->GetValue());
}

BehaviorTree::~BehaviorTree() = default;

void BehaviorTree::SetAsset(std::shared_ptr<const TreeAsset> newAsset)
{
    // Dropping the runner here would destroy tasks that are still executing.
    if (runner && runner->IsTicking()) {
        Log::Error("BehaviorTree on '" + GetSceneObject()->GetPath() +
                   "': the asset cannot change during the tree's own tick; kept.");
        return;
    }
    // Stopped while the old runner still exists, so its tasks can end; the next start builds a
    // runner for the new asset.
    if (IsRunning()) DoStop();
    asset = std::move(newAsset);
    runner.reset();
    loadFailed = false;
    if (!asset) return;
    // Variables that the old asset declared are not removed here.
    for (const auto& variable : asset->GetVariables().All())
        variables.Declare(variable->GetName(), variable->GetValue());
    if (asset->GetGroup()) group = *asset->GetGroup();
}

const TreeAsset* BehaviorTree::GetAsset()
{
    EnsureAsset();
    return asset.get();
}

int BehaviorTree::GetGroup()
{
    EnsureAsset();
    return group;
}

bool BehaviorTree::EnsureAsset()
{
    if (asset) return true;
    if (loadFailed) return false;
    loadFailed = true;  // until it loads: one error line per component, not one per call
    if (treePath.empty()) {
        Log::Error("BehaviorTree on '" + GetSceneObject()->GetPath() + "' has no tree asset; it does nothing.");
        return false;
    }
    auto loaded = TreeAsset::Load(treePath);
    if (!loaded) return false;
    // SetAsset also clears `loadFailed`.
    SetAsset(std::move(loaded));
    return true;
}

bool BehaviorTree::EnsureBuilt()
{
    // The runner outlives a stop, so Build and Awake run once for each asset set, not at each
    // start.
    if (runner) return true;
    if (!EnsureAsset()) return false;
    runner = std::make_unique<TreeRunner>(*this);
    runner->Build(*asset, variables);
    runner->Awake();
    return true;
}

void BehaviorTree::StartBehavior()
{
    // Reached when a task or completion listener starts the tree while DoStop is still ending it;
    // DoStop does the start once it has finished.
    if (stopping) {
        startAfterStop = true;
        return;
    }
    if (runner && runner->IsTicking()) {
        // Disabled and enabled again within its own tick: start afresh once the tick unwinds.
        if (pending == Request::Stop) pending = Request::Restart;
        // The pause has not happened yet, so withdrawing it is enough.
        if (pending == Request::Pause) pending = Request::None;
        return;
    }
    if (state == State::Running) return;
    if (state == State::Paused) {
        state = State::Running;
        runner->Pause(false);
        return;
    }
    DoStart();
}

void BehaviorTree::StopBehavior()
{
    if (runner && runner->IsTicking())
        Ask(Request::Stop);
    else
        DoStop();
}

void BehaviorTree::PauseBehavior()
{
    if (runner && runner->IsTicking())
        Ask(Request::Pause);
    else
        DoPause();
}

void BehaviorTree::RestartBehavior()
{
    if (runner && runner->IsTicking()) {
        Ask(Request::Restart);
        return;
    }
    DoStop();
    DoStart();
}

void BehaviorTree::Ask(Request request)
{
    // One slot: a later request in the same tick replaces the earlier one.
    pending = request;
    runner->Interrupt();
}

void BehaviorTree::DoStart()
{
    if (!EnsureBuilt()) return;
    // The first start skips the reset, so values set before it are kept.
    if (resetValuesOnRestart && startedBefore) variables.ResetTo(asset->GetVariables());
    startedBefore = true;
    // No task runs here; the root begins in the next Tick.
    state = State::Running;
    status = TaskStatus::Running;
}

void BehaviorTree::DoStop()
{
    // A stop asked for by a task that is being ended must not enter StopAll again.
    if (stopping) return;
    // An idle tree may have no runner, so this returns before touching it. A finished tree's
    // Success or Failure becomes Inactive.
    if (state == State::Idle) {
        status = TaskStatus::Inactive;
        return;
    }
    stopping = true;
    runner->StopAll();
    runner->NotifyComplete();
    stopping = false;
    state = State::Idle;
    status = TaskStatus::Inactive;
    if (startAfterStop) {
        startAfterStop = false;
        DoStart();
    }
}

void BehaviorTree::DoPause()
{
    if (state != State::Running) return;
    state = State::Paused;
    runner->Pause(true);
}

void BehaviorTree::Tick()
{
    const TaskStatus result = runner->Tick();
    // A request outranks the tick's result: if the root succeeded in the tick that asked for a
    // stop, the tree still ends Inactive.
    if (pending != Request::None) {
        const Request request = pending;
        pending = Request::None;
        if (request == Request::Pause) {
            DoPause();
        } else {
            DoStop();
            if (request == Request::Restart) DoStart();
        }
        return;
    }
    if (result == TaskStatus::Running) return;
    // State and status stay Running and NotifyComplete is not called, so a repeating tree does not
    // report its root's result.
    if (restartWhenComplete) {
        // The root starts again in the next tick; tasks keep listening in between.
        if (resetValuesOnRestart) variables.ResetTo(asset->GetVariables());
        return;
    }
    // Set before the notification, so listeners see the final status and can start the idle tree
    // again.
    status = result;
    state = State::Idle;
    runner->NotifyComplete();
}

bool BehaviorTree::HasVariable(std::string_view name)
{
    EnsureAsset();
    return variables.Has(name);
}

SharedVariable* BehaviorTree::GetVariable(std::string_view name)
{
    // Loading first makes the asset's declared variables available even before the tree has
    // started.
    EnsureAsset();
    return variables.Find(name);
}

VariableSet& BehaviorTree::GetVariables()
{
    EnsureAsset();
    return variables;
}

void BehaviorTree::SetVariableValue(std::string_view name, const VariableValue& value)
{
    EnsureAsset();
    variables.Set(name, value);
}

int BehaviorTree::RegisterEvent(std::string name, EventHandler handler)
{
    const int id = nextEventId++;
    events.push_back({id, std::move(name), std::move(handler)});
    return id;
}

void BehaviorTree::UnregisterEvent(int id)
{
    for (auto entry = events.begin(); entry != events.end(); ++entry) {
        if (entry->id != id) continue;
        // Erasing now would shift the entries SendEvent is walking: if the second of three
        // handlers removes itself, the third would move to its index and be passed over.
        if (dispatchDepth > 0)
            entry->handler = nullptr;  // removed once the dispatch is over
        else
            events.erase(entry);
        return;
    }
}

void BehaviorTree::SendEvent(std::string_view name, EventArgs args)
{
    ++dispatchDepth;
    // Handlers registered during the dispatch hear the next event, not this one.
    const std::size_t count = events.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!events[i].handler || events[i].name != name) continue;
        const EventHandler handler = events[i].handler;  // the list may grow while it runs
        handler(args);
    }
    // Only the outermost dispatch clears out the emptied entries, as a handler may itself send
    // events.
    if (--dispatchDepth == 0) std::erase_if(events, [](const EventEntry& entry) { return !entry.handler; });
}

void BehaviorTree::SendEvent(std::string_view name, const VariableValue& argument)
{
    SendEvent(name, EventArgs(&argument, 1));
}

void BehaviorTree::SendEvent(std::string_view name, const VariableValue& first, const VariableValue& second)
{
    const VariableValue both[] = {first, second};
    SendEvent(name, EventArgs(both, 2));
}

std::string BehaviorTree::Dump() const
{
    const SceneObject* object = GetSceneObject();
    // Being const, this does not load the asset; until one is set the path stands in for its name.
    std::string out = "Tree '" + (asset ? asset->GetName() : treePath) + "' (group " + std::to_string(group) +
                      ") on '" + (object ? object->GetPath() : "") + "': " + std::string(ToString(status)) +
                      (state == State::Paused ? ", paused" : "") + "\n";
    if (runner) runner->DumpRunning(out, 1);
    return out;
}

void BehaviorTree::Start()
{
    startedOnce = true;
    if (startWhenEnabled) StartBehavior();
}

void BehaviorTree::OnEnable()
{
    if (!startedOnce) return;  // the first start waits for Start, after every Awake of the body
    // A paused tree resumes even without `startWhenEnabled`.
    if (state == State::Paused || startWhenEnabled) StartBehavior();
}

void BehaviorTree::Update()
{
    // Once per frame: a tree disabled and enabled again inside its own tick may be updated twice in one pass.
    const int frame = Time::FrameCount();
    if (state != State::Running || !runner || frame == lastTickFrame) return;
    lastTickFrame = frame;
    Tick();
}

void BehaviorTree::OnDisable()
{
    if (!IsRunning()) return;
    if (pauseWhenDisabled)
        PauseBehavior();
    else
        StopBehavior();
}

void BehaviorTree::OnDestroy()
{
    // During the tree's own tick, stopping here would end tasks that are still executing.
    if (IsRunning() && !(runner && runner->IsTicking())) DoStop();
}

}  // namespace engine::ai
