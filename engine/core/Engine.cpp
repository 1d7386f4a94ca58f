/*
 * Drives the scene: each Step advances time, runs behaviour callbacks, routine passes and
 * subsystem hooks in a set phase order, then carries out queued destroys. RefreshActive brings an
 * object to life by waking and enabling its behaviours; these wait in pendingStarts for Start and
 * only then join the update lists. The queue and the lists hold raw pointers at positions the
 * behaviour remembers, so removal leaves a null hole to be cleared later. Destroy only marks and
 * queues; the freeing happens in the cleanup phase or in Shutdown. Engines nest through current
 * and previous.
 */
#include "engine/core/Engine.h"

#include "engine/core/Behaviour.h"
#include "engine/core/InlineVector.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {
namespace {
// The innermost engine. Each engine remembers the one it replaced in previous, so nested engines
// behave like a stack.
Engine* current = nullptr;
}

// Watches a list of raw object pointers while it lives.
class Engine::WatchScope
{
public:
    // Only a span is stored, so the list's storage must not move or grow while the scope lives.
    // DestroyObjectNow overwrites a dying object's entries with null, which lets the holder test
    // an entry before using it.
    WatchScope(Engine& engine, std::span<SceneObject*> list) : engine(engine) { engine.watched.push_back(list); }
    // Drops the newest entry, whichever scope pushed it, so scopes must end in the reverse order
    // of their creation.
    ~WatchScope() { engine.watched.pop_back(); }
    // A copy would pop a second entry that belongs to another scope.
    WatchScope(const WatchScope&) = delete;
    WatchScope& operator=(const WatchScope&) = delete;

private:
    Engine& engine;
};

namespace detail {
void LogCallbackError(Component& component, const char* callback, const char* what)
{
    // A component without an object is reported with the path "?".
    const SceneObject* object = component.GetSceneObject();
    Log::Error(std::string("Exception in ") + callback + " of '" + (object ? object->GetPath() : "?") + "': " + what);
}

// Reads time.time, so inside a fixed step this is the fixed time and elsewhere the frame time.
double CurrentScaledTime() { return Engine::Current().GetTime().time; }
double CurrentRealtime() { return Engine::Current().GetRealtime(); }
}  // namespace detail

// A null clock selects the system clock. The engine that was current is saved here, before the
// body replaces it.
Engine::Engine(std::unique_ptr<FrameClock> frameClock)
    : clock(frameClock ? std::move(frameClock) : std::make_unique<SystemFrameClock>()), previous(current)
{
    // Set before the scheduler and the scene manager are built, so Current() already gives this
    // engine while they are constructed.
    current = this;
    time.realtimeOrigin = clock->Now();
    routines = std::make_unique<RoutineScheduler>(*this);
    scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine()
{
    // Objects go first, while the subsystems, scenes and routines their callbacks and teardown
    // rely on still exist. Does nothing if Shutdown was already called.
    Shutdown();
    subsystems.clear();
    scenes.reset();
    routines.reset();
    // If a newer engine is current, it stays current.
    if (current == this) current = previous;
}

Engine& Engine::Current()
{
    if (!current) throw EngineError("No engine is running: create an engine::Engine before using scene objects.");
    return *current;
}

Engine* Engine::TryCurrent() { return current; }

// ---- frame loop

void Engine::Step(float unscaledDelta)
{
    AdvanceTime(unscaledDelta);

    phase = FramePhase::Input;
    RunSubsystems("OnFrameStart", [](Subsystem& s) { s.OnFrameStart(); });

    RunFixedSteps();

    phase = FramePhase::Update;
    // Start runs before the first Update, so a behaviour enabled earlier in the frame gets both in
    // this frame, unless a fixed step has already started it.
    FlushStarts();
    RunUpdateList(updateList, Behaviour::UpdateBit, "Update");

    phase = FramePhase::Routines;
    routines->RunFramePass();
    RunSubsystems("OnAfterUpdate", [](Subsystem& s) { s.OnAfterUpdate(); });

    phase = FramePhase::Animation;
    RunSubsystems("OnAnimate", [](Subsystem& s) { s.OnAnimate(); });

    phase = FramePhase::LateUpdate;
    RunUpdateList(lateUpdateList, Behaviour::LateUpdateBit, "LateUpdate");

    phase = FramePhase::GUI;
    RunUpdateList(guiList, Behaviour::GUIBit, "OnGUI");
    RunSubsystems("OnAfterGUI", [](Subsystem& s) { s.OnAfterGUI(); });

    phase = FramePhase::Render;
    RunSubsystems("OnRender", [](Subsystem& s) { s.OnRender(); });

    phase = FramePhase::EndOfFrame;
    routines->RunEndOfFramePass();

    phase = FramePhase::Cleanup;
    // Nothing queued by Destroy is freed before this point in a frame, so callbacks in the earlier
    // phases can still use an object they have just destroyed.
    ProcessDestroys();
    scenes->ProcessPendingLoads();
    routines->Compact();
    RunSubsystems("OnFrameEnd", [](Subsystem& s) { s.OnFrameEnd(); });
    phase = FramePhase::Idle;
}

void Engine::AdvanceTime(float unscaledDelta)
{
    unscaledDelta = std::max(unscaledDelta, 0.0f);
    // A capture rate replaces the measured delta: at 50, each frame lasts 0.02 s however long it
    // really took.
    if (time.captureFramerate > 0) unscaledDelta = 1.0f / static_cast<float>(time.captureFramerate);
    ++time.frameCount;
    time.unscaledDeltaTime = unscaledDelta;
    time.unscaledTime += unscaledDelta;
    // The cap applies before the scale and leaves unscaled time alone. With a cap of 0.1 and a
    // scale of 2, a frame of 0.5 s adds 0.2 to frame time and 0.5 to unscaled time.
    time.deltaTime = std::min(unscaledDelta, time.maximumDeltaTime) * time.timeScale;
    time.frameTime += time.deltaTime;
    time.time = time.frameTime;
}

void Engine::RunFixedSteps()
{
    // A fixed delta of zero or less turns fixed steps off; the loop below could never catch up
    // with it.
    if (time.fixedDeltaTime <= 0.0f) return;
    phase = FramePhase::FixedUpdate;
    // Fixed time trails frame time; a step runs for every whole fixed delta it falls behind.
    while (time.fixedTime + time.fixedDeltaTime <= time.frameTime + 1e-7) {
        // With a fixed delta of 0.02 and frame time at 0.05, steps run at 0.02 and 0.04; the
        // remaining 0.01 carries over to the next frame. The small tolerance in the loop condition
        // keeps rounding from delaying a step that is just due.
        time.inFixedStep = true;
        time.fixedTime += time.fixedDeltaTime;
        // Callbacks in the step see the fixed time as the current time; it is set back to frame
        // time after the loop.
        time.time = time.fixedTime;
        ++time.fixedStepCount;
        FlushStarts();
        RunUpdateList(fixedUpdateList, Behaviour::FixedUpdateBit, "FixedUpdate");
        const float step = time.fixedDeltaTime;
        RunSubsystems("OnFixedStep", [step](Subsystem& s) { s.OnFixedStep(step); });
        routines->RunFixedPass();
        time.inFixedStep = false;
    }
    time.time = time.frameTime;
}

void Engine::FlushStarts()
{
    // Index loop: Starts may enable further components; those start in this flush too.
    for (std::size_t i = 0; i < pendingStarts.size(); ++i) {
        Behaviour* behaviour = pendingStarts[i];
        if (!behaviour) continue;
        // The entry and its slot are cleared before Start runs, so nothing later in the call can
        // reach this position through a stale slot.
        pendingStarts[i] = nullptr;
        behaviour->startSlot = -1;
        // A behaviour disabled while it waited is dropped here. Its slot is now -1, so enabling it
        // again queues it afresh.
        if (!behaviour->live || behaviour->startCalled) continue;
        // Set before the call: if Start disables and re-enables its own behaviour, EnableBehaviour
        // sends it to the update lists and not back into this queue.
        behaviour->startCalled = true;
        SafeCall(*behaviour, "Start", [&] { behaviour->Start(); });
        // Start may have disabled the behaviour, in which case it joins the lists when it is next
        // enabled.
        if (behaviour->live) AddToUpdateLists(*behaviour);
    }
    pendingStarts.clear();
}

void Engine::RunUpdateList(UpdateList& list, unsigned bit, const char* callback)
{
    // Picks the member that holds a behaviour's position in this list, so a hole made below can
    // also reset that position.
    int Behaviour::*const slot = bit == Behaviour::UpdateBit       ? &Behaviour::updateSlot
                                 : bit == Behaviour::LateUpdateBit ? &Behaviour::lateUpdateSlot
                                 : bit == Behaviour::GUIBit        ? &Behaviour::guiSlot
                                                                   : &Behaviour::fixedUpdateSlot;
    // Index loop: a component enabled during the pass is appended and runs in it too, but each component runs at
    // most once per pass (one that re-enables itself is appended again). Callbacks may also punch holes.
    const std::uint64_t pass = ++passCount;
    for (std::size_t i = 0; i < list.items.size(); ++i) {
        Behaviour* behaviour = list.items[i];
        if (!behaviour || behaviour->lastPass == pass) continue;
        behaviour->lastPass = pass;
        if (bit == Behaviour::UpdateBit)
            SafeCall(*behaviour, callback, [&] { behaviour->Update(); });
        else if (bit == Behaviour::LateUpdateBit)
            SafeCall(*behaviour, callback, [&] { behaviour->LateUpdate(); });
        else if (bit == Behaviour::GUIBit)
            SafeCall(*behaviour, callback, [&] { behaviour->OnGUI(); });
        else
            SafeCall(*behaviour, callback, [&] { behaviour->FixedUpdate(); });
        // A behaviour had this bit set when it was listed, so this catches one whose bit has since
        // been cleared. The entry is compared again because the callback may already have removed
        // it, or moved it to a new position by re-enabling itself.
        if (!(behaviour->overrides & bit) && list.items[i] == behaviour) {
            // The class does not override this step: leave this list only.
            list.items[i] = nullptr;
            list.hasHoles = true;
            behaviour->*slot = -1;
        }
    }
    // A callback can disable behaviours that sit in other lists, so all four are compacted, and
    // only once this pass has stopped indexing.
    Compact(updateList, &Behaviour::updateSlot);
    Compact(lateUpdateList, &Behaviour::lateUpdateSlot);
    Compact(fixedUpdateList, &Behaviour::fixedUpdateSlot);
    Compact(guiList, &Behaviour::guiSlot);
}

// Closes the holes in one sweep that keeps the order. The list [A, null, B] becomes [A, B], and
// B's slot changes from 2 to 1.
void Engine::Compact(UpdateList& list, int Behaviour::*slot)
{
    if (!list.hasHoles) return;
    std::size_t out = 0;
    for (Behaviour* behaviour : list.items) {
        if (!behaviour) continue;
        behaviour->*slot = int(out);
        list.items[out++] = behaviour;
    }
    list.items.resize(out);
    list.hasHoles = false;
}

void Engine::AddToUpdateLists(Behaviour& behaviour)
{
    auto add = [&](UpdateList& list, int Behaviour::*slot, unsigned bit) {
        // A slot of zero or more means the behaviour is already listed, so adding it twice has no
        // effect.
        if ((behaviour.overrides & bit) && behaviour.*slot < 0) {
            behaviour.*slot = int(list.items.size());
            list.items.push_back(&behaviour);
        }
    };
    add(updateList, &Behaviour::updateSlot, Behaviour::UpdateBit);
    add(lateUpdateList, &Behaviour::lateUpdateSlot, Behaviour::LateUpdateBit);
    add(fixedUpdateList, &Behaviour::fixedUpdateSlot, Behaviour::FixedUpdateBit);
    add(guiList, &Behaviour::guiSlot, Behaviour::GUIBit);
}

void Engine::RemoveFromUpdateLists(Behaviour& behaviour)
{
    auto remove = [&](UpdateList& list, int Behaviour::*slot) {
        if (behaviour.*slot >= 0) {
            // Erasing the entry would shift the ones behind it, making their slots wrong and
            // upsetting a pass that is running over the list.
            list.items[std::size_t(behaviour.*slot)] = nullptr;
            list.hasHoles = true;
            behaviour.*slot = -1;
        }
    };
    remove(updateList, &Behaviour::updateSlot);
    remove(lateUpdateList, &Behaviour::lateUpdateSlot);
    remove(fixedUpdateList, &Behaviour::fixedUpdateSlot);
    remove(guiList, &Behaviour::guiSlot);
}

void Engine::RunFrames(int count, float delta)
{
    for (int i = 0; i < count; ++i) {
        clock->Advance(delta);
        Step(delta);
    }
}

void Engine::RunFor(float seconds, float delta)
{
    // The margin absorbs rounding. Starting from zero, fifty frames of 0.02 can add up to slightly
    // less than 1, and without it a one-second run would take a 51st frame.
    const double end = time.unscaledTime + seconds - 1e-6;
    while (time.unscaledTime < end)
        RunFrames(1, delta);
}

// Tests the condition before each frame and once more after the last, so with maxFrames at 3 it is
// tested up to four times, and at 0 once without running a frame.
bool Engine::RunUntil(const std::function<bool()>& condition, int maxFrames, float delta)
{
    for (int i = 0; i < maxFrames; ++i) {
        if (condition()) return true;
        RunFrames(1, delta);
    }
    return condition();
}

void Engine::RunSubsystems(const char* hook, const std::function<void(Subsystem&)>& call)
{
    // Index loop: a hook may make another subsystem on first use.
    for (std::size_t i = 0; i < subsystems.size(); ++i) {
        try {
            call(*subsystems[i].second);
        } catch (const std::exception& error) {
            // The failure is logged and the loop goes on, so one failing subsystem does not keep
            // the hook from the others. Exceptions not derived from std::exception pass through.
            Log::Error(std::string("Exception in ") + hook + " of the subsystem " + subsystems[i].first.name() + ": " +
                       error.what());
        }
    }
}

// ---- application notifications

void Engine::SendToAll(const char* callback, const std::function<void(Behaviour&)>& call)
{
    // Receivers are gathered before any is called, because callbacks may create or destroy
    // objects. Enabled is not checked: a disabled behaviour is called too if it is awake and its
    // object is active.
    std::vector<Ref<Behaviour>> receivers;
    VisitObjects([&](SceneObject& object) {
        if (object.IsActiveInHierarchy())
            for (const auto& component : object.GetAllComponents())
                if (auto* behaviour = component->AsBehaviour(); behaviour && behaviour->awakeCalled)
                    receivers.emplace_back(behaviour);
        return true;
    });
    for (const Ref<Behaviour>& ref : receivers)
        if (Behaviour* behaviour = ref.Get()) SafeCall(*behaviour, callback, [&] { call(*behaviour); });
}

void Engine::SendApplicationPause(bool paused)
{
    RunSubsystems("OnApplicationPause", [paused](Subsystem& s) { s.OnApplicationPause(paused); });
    SendToAll("OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Engine::SendApplicationFocus(bool focused)
{
    SendToAll("OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

void Engine::Shutdown()
{
    if (shutDown) return;
    // Set before any callback, so a callback that calls Shutdown again returns at once.
    shutDown = true;
    Engine* const outer = current;
    current = this;  // callbacks below may reach Engine::Current()
    SendToAll("OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
    RunSubsystems("OnShutdown", [](Subsystem& s) { s.OnShutdown(); });
    phase = FramePhase::Cleanup;
    // Roots first; DestroyObjectNow takes the children with them. Callbacks may make new objects: loop.
    while (!objects.empty()) {
        SceneObject* root = objects.back().get();
        while (root->GetTransform()->GetParent())
            root = root->GetTransform()->GetParent()->GetSceneObject();
        DestroyObjectNow(*root);
    }
    // What is still queued, delayed destroys included, has no object left to act on.
    pendingDestroys.clear();
    routines->Compact();
    phase = FramePhase::Idle;
    current = outer;
}

// ---- objects

void Engine::VisitObjects(const std::function<bool(SceneObject&)>& visit) const
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (!visit(*objects[i])) return;
}

SceneObject* Engine::Register(std::unique_ptr<SceneObject> object)
{
    SceneObject* raw = object.get();
    // Keeps the rule that registryIndex is the object's position in objects; DestroyObjectNow
    // relies on it to remove an object without a search.
    raw->registryIndex = objects.size();
    raw->scene = &scenes->GetActiveScene();
    objects.push_back(std::move(object));
    // During a build the object stays asleep, so its components and parent can be set before any
    // Awake runs. Otherwise it becomes active right here.
    if (buildDepth > 0) {
        raw->underConstruction = true;
        building.push_back(raw);
    } else {
        RefreshActive(*raw);
    }
    return raw;
}

void Engine::BeginBuild() { ++buildDepth; }

void Engine::EndBuild()
{
    if (buildDepth <= 0) throw EngineError("EndBuild without BeginBuild.");
    // Builds nest, and only the outermost EndBuild wakes the objects.
    if (--buildDepth > 0) return;
    // Works on a copy, since a callback below may start a build of its own and fill building
    // again.
    std::vector<SceneObject*, PoolAllocator<SceneObject*>> built(building.begin(), building.end());
    building.clear();
    for (SceneObject* object : built)
        object->underConstruction = false;
    // Roots first: activating a root wakes its whole hierarchy in order.
    WatchScope watch(*this, built);
    for (SceneObject* object : built)
        if (object && !object->GetTransform()->GetParent()) RefreshActive(*object);
    // Catches objects no root in this batch reached, such as one attached to a parent that existed
    // before the build. For the others the state already matches and RefreshActive returns.
    for (SceneObject* object : built)
        if (object) RefreshActive(*object);
}

void Engine::OnComponentAdded(SceneObject& object, Component& component)
{
    auto* behaviour = component.AsBehaviour();
    if (!behaviour || object.underConstruction || !object.activeInHierarchy) return;
    WakeBehaviour(*behaviour);
    // Checked again because Awake may have disabled the behaviour, deactivated its object, or
    // already caused it to be enabled.
    if (behaviour->enabled && object.activeInHierarchy && !behaviour->live) EnableBehaviour(*behaviour);
}

void Engine::RefreshActive(SceneObject& object)
{
    if (object.underConstruction) return;  // it wakes in EndBuild
    const Transform* parent = object.transform->GetParent();
    const bool parentActive = parent ? parent->GetSceneObject()->activeInHierarchy : true;
    const bool shouldBeActive = object.activeSelf && parentActive && !object.destroyed;
    if (shouldBeActive == object.activeInHierarchy) return;
    // Stored before the callbacks run, so a nested RefreshActive sees the new state and does not
    // activate or deactivate the object twice.
    object.activeInHierarchy = shouldBeActive;
    if (shouldBeActive)
        Activate(object);
    else
        Deactivate(object);
}

void Engine::Activate(SceneObject& object)
{
    SceneObject* self[] = {&object};
    {
        WatchScope watch(*this, self);
        for (std::size_t i = 0; i < object.components.size(); ++i) {
            auto* behaviour = object.components[i]->AsBehaviour();
            if (!behaviour) continue;
            WakeBehaviour(*behaviour);
            // The self entry turns null if a callback destroyed the object, and it is tested first
            // because object must not be touched after that.
            if (!self[0] || !object.activeInHierarchy) return;  // a callback deactivated it again
            if (behaviour->enabled && !behaviour->live) EnableBehaviour(*behaviour);
            if (!self[0] || !object.activeInHierarchy) return;
        }
    }
    // The object first, then the children it has now (callbacks may move them).
    InlineVector<SceneObject*, 16> held;
    held.push_back(&object);
    for (Transform* child : object.transform->children)
        held.push_back(child->GetSceneObject());
    // Taken only after held is full, as adding children later could move the storage being
    // watched.
    WatchScope watch(*this, held);
    for (std::size_t i = 1; i < held.size(); ++i)
        if (SceneObject* child = held[i]; child && held[0] && object.activeInHierarchy) RefreshActive(*child);
}

void Engine::Deactivate(SceneObject& object)
{
    for (std::size_t i = 0; i < object.components.size(); ++i) {
        auto* behaviour = object.components[i]->AsBehaviour();
        if (!behaviour) continue;
        if (behaviour->live) DisableBehaviour(*behaviour);
        routines->StopAll(*behaviour, true);
    }
    std::vector<Ref<SceneObject>, PoolAllocator<Ref<SceneObject>>> children;
    children.reserve(object.transform->children.size());
    for (Transform* child : object.transform->children)
        children.emplace_back(child->GetSceneObject());
    // The parent's flag is already false, so its children turn inactive in turn. A child that a
    // callback moved elsewhere is judged by its new parent, and one that is gone is skipped.
    for (const Ref<SceneObject>& child : children)
        if (SceneObject* c = child.Get()) RefreshActive(*c);
}

void Engine::WakeBehaviour(Behaviour& behaviour)
{
    if (behaviour.awakeCalled) return;
    // Set before the call so that Awake runs at most once, even if it triggers another activation.
    behaviour.awakeCalled = true;
    SafeCall(behaviour, "Awake", [&] { behaviour.Awake(); });
}

void Engine::EnableBehaviour(Behaviour& behaviour)
{
    behaviour.live = true;
    SafeCall(behaviour, "OnEnable", [&] { behaviour.OnEnable(); });
    // OnEnable may have disabled the behaviour again; it must not be queued or listed then.
    if (!behaviour.live) return;
    if (behaviour.startCalled) {
        AddToUpdateLists(behaviour);
    } else if (behaviour.startSlot < 0) {
        behaviour.startSlot = int(pendingStarts.size());
        pendingStarts.push_back(&behaviour);
    }
}

void Engine::DisableBehaviour(Behaviour& behaviour)
{
    behaviour.live = false;
    RemoveFromUpdateLists(behaviour);
    // The behaviour is already off the lists when OnDisable runs, so enabling it from there adds
    // it afresh. A pending Start entry stays in the queue and is skipped if the behaviour is still
    // not live.
    SafeCall(behaviour, "OnDisable", [&] { behaviour.OnDisable(); });
}

// Needed before a behaviour is freed, since pendingStarts would otherwise keep a dangling pointer.
void Engine::ForgetStart(Behaviour& behaviour)
{
    if (behaviour.startSlot < 0) return;
    pendingStarts[std::size_t(behaviour.startSlot)] = nullptr;
    behaviour.startSlot = -1;
}

void Engine::OnBehaviourEnabledChanged(Behaviour& behaviour)
{
    SceneObject* object = behaviour.GetSceneObject();
    // Before Awake there is nothing to do, because activation reads the enabled flag itself. A
    // behaviour marked for destruction no longer reacts to the flag.
    if (!object || !object->activeInHierarchy || !behaviour.awakeCalled || behaviour.destroyPending) return;
    if (behaviour.enabled && !behaviour.live)
        EnableBehaviour(behaviour);
    else if (!behaviour.enabled && behaviour.live)
        DisableBehaviour(behaviour);
}

// ---- destruction

void Engine::Destroy(Object& target, float delay)
{
    if (auto* object = dynamic_cast<SceneObject*>(&target)) {
        // The whole hierarchy goes with it: every object and component below reports it at once.
        object->VisitHierarchy(true, [](const SceneObject& each) {
            auto& doomed = const_cast<SceneObject&>(each);
            doomed.destroyPending = true;
            for (auto& component : doomed.components)
                component->destroyPending = true;
            return true;
        });
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        if (dynamic_cast<Transform*>(component) == component->GetSceneObject()->GetTransform()) {
            Log::Error("Destroying the transform of '" + component->GetSceneObject()->GetPath() +
                       "' is not allowed; destroy the object instead.");
            return;
        }
        component->destroyPending = true;
    }
    // A negative delay counts as none. The delay runs in scaled time: asked for at 10 with a delay
    // of 0.5, the target goes in the first cleanup at 10.5 or later, and it waits while the time
    // scale is zero.
    pendingDestroys.push_back({Ref<Object>(&target), time.time + std::max(delay, 0.0f)});
}

void Engine::ProcessDestroys()
{
    // Destroys requested by OnDestroy handlers run in this pass too.
    for (bool any = true; any;) {
        any = false;
        for (std::size_t i = 0; i < pendingDestroys.size();) {
            if (pendingDestroys[i].at > time.time + 1e-9) {
                ++i;
                continue;
            }
            Ref<Object> target = pendingDestroys[i].target;
            // Removed before the handlers run, as they may add entries to this list. The index
            // stays put because the next entry has moved into its place.
            pendingDestroys.erase(pendingDestroys.begin() + std::ptrdiff_t(i));
            any = true;
            if (Object* object = target.Get()) {
                if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
                    DestroyObjectNow(*sceneObject);
                else if (auto* component = dynamic_cast<Component*>(object))
                    DestroyComponentNow(*component);
            }
        }
    }
}

void Engine::DestroyObjectNow(SceneObject& object)
{
    if (object.destroyed) return;
    object.destroyed = true;
    object.destroyPending = true;
    Ref<SceneObject> self(&object);
    // Children first, last child first.
    while (!object.transform->children.empty()) {
        SceneObject* child = object.transform->children.back()->GetSceneObject();
        // The child takes itself out of this children list through RemoveChild, which is what lets
        // the loop end.
        DestroyObjectNow(*child);
    }
    for (auto& component : object.components) {
        component->destroyPending = true;
        if (auto* behaviour = component->AsBehaviour()) {
            if (behaviour->live) DisableBehaviour(*behaviour);
            ForgetStart(*behaviour);
            routines->StopAll(*behaviour);
        }
    }
    // A separate loop, so each behaviour here has had its OnDisable before the first OnDestroy.
    // One that never woke gets no OnDestroy.
    for (auto& component : object.components)
        if (auto* behaviour = component->AsBehaviour(); behaviour && behaviour->awakeCalled)
            SafeCall(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
    // Routines started by OnDestroy handlers die too.
    for (auto& component : object.components)
        if (auto* behaviour = component->AsBehaviour()) routines->StopAll(*behaviour);
    object.activeInHierarchy = false;
    if (Transform* parent = object.transform->GetParent()) parent->RemoveChild(*object.transform);
    object.transform->parent = nullptr;

    const std::size_t index = object.registryIndex;
    std::unique_ptr<SceneObject> owned = std::move(objects[index]);
    // The last object fills the gap, which avoids shifting the rest but changes the registry
    // order. Removing index 1 of four moves the object at 3 to 1.
    if (index + 1 != objects.size()) {
        objects[index] = std::move(objects.back());
        objects[index]->registryIndex = index;
    }
    objects.pop_back();
    std::erase(building, owned.get());
    // Must come before the object is freed, so that running Activate and EndBuild loops find null
    // instead of a dangling pointer.
    for (const std::span<SceneObject*>& list : watched)
        std::replace(list.begin(), list.end(), owned.get(), static_cast<SceneObject*>(nullptr));
    owned.reset();
}

void Engine::DestroyComponentNow(Component& component)
{
    SceneObject* object = component.GetSceneObject();
    if (auto* behaviour = component.AsBehaviour()) {
        if (behaviour->live) DisableBehaviour(*behaviour);
        ForgetStart(*behaviour);
        routines->StopAll(*behaviour);
        if (behaviour->awakeCalled) SafeCall(*behaviour, "OnDestroy", [&] { behaviour->OnDestroy(); });
        routines->StopAll(*behaviour);
    }
    auto& components = object->components;
    // Looked up only now, because the callbacks above may have changed the component list. Erasing
    // the entry frees the component, so the reference is dead afterwards.
    auto at = std::find_if(components.begin(), components.end(),
                           [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
    if (at != components.end()) components.erase(at);
}

void Engine::DontDestroyOnLoad(SceneObject& object)
{
    // Only a root can be moved, and it takes its whole hierarchy with it. For a child the call
    // logs an error and changes nothing.
    if (object.transform->GetParent()) {
        Log::Error("DontDestroyOnLoad only works for root objects: '" + object.GetPath() + "' has a parent.");
        return;
    }
    Scene* surviving = &scenes->GetDontDestroyOnLoadScene();
    object.VisitHierarchy(true, [&](const SceneObject& each) {
        const_cast<SceneObject&>(each).scene = surviving;
        return true;
    });
}

void Destroy(Object* target, float delay)
{
    // A null target is ignored, even when no engine is running.
    if (target) Engine::Current().Destroy(*target, delay);
}

void DontDestroyOnLoad(SceneObject* object)
{
    if (object) Engine::Current().DontDestroyOnLoad(*object);
}

}  // namespace engine
