/*
 * Runs coroutines through a list of heap-held entries, one for each started routine or awaited
 * child. Starting a routine runs it at once up to its first wait; later passes scan the list and
 * resume entries whose wait is over. After each resume an entry is finished, killed because a stop
 * was requested meanwhile, or stamped with the frame, fixed step and phase in which it suspended.
 * Ended entries stay allocated until Compact, so pointers to them hold throughout a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (handle) handle.destroy();
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (handle) handle.destroy();
}

bool Routine::ChildAwaiter::await_suspend(Handle parent)
{
    // Ownership of the child frame moves to the scheduler here. Returning false makes the parent
    // continue without suspending.
    return Engine::Current().GetRoutines().StartChild(parent, std::exchange(child, {}));
}

RoutineScheduler::RoutineScheduler(Engine& owner) : engine(owner) {}

RoutineScheduler::~RoutineScheduler()
{
    // Dropping a handle does not free its coroutine frame, so frames still suspended are destroyed
    // by hand.
    for (auto& entry : entries)
        if (!entry->finished && entry->handle) entry->handle.destroy();
}

detail::RoutineEntry& RoutineScheduler::NewEntry(Behaviour& owner, Routine::Handle handle, bool keepWhenInactive)
{
    auto entry = std::make_unique<detail::RoutineEntry>();
    entry->handle = handle;
    entry->owner = &owner;
    entry->id = nextId++;
    entry->keepWhenInactive = keepWhenInactive;
    // This back pointer is how StartChild finds the entry of an awaiting parent, given only its
    // coroutine handle.
    handle.promise().entry = entry.get();
    owner.GetExtras().routines.push_back(entry.get());
    entries.push_back(std::move(entry));
    return *entries.back();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine, bool keepWhenInactive)
{
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    detail::RoutineEntry& entry = NewEntry(owner, handle, keepWhenInactive);
    const RoutineHandle id{entry.id};
    // The body runs to its first wait before Start returns, so a routine without waits has already
    // ended when the caller gets its id.
    Resume(entry);
    return id;
}

bool RoutineScheduler::StartChild(Routine::Handle parentHandle, Routine::Handle childHandle)
{
    detail::RoutineEntry* parent = parentHandle.promise().entry;
    // The child handle was already taken from its awaiter, so it must be destroyed before throwing
    // or its frame would leak.
    if (!parent) {
        childHandle.destroy();
        throw EngineError("A routine can only await another routine when it was started with StartRoutine.");
    }
    parentHandle.promise().wait.kind = WaitKind::Child;
    // The child takes its parent's owner and keepWhenInactive, so StopAll and StopInvokes pick or
    // spare both alike.
    detail::RoutineEntry& child = NewEntry(*parent->owner, childHandle, parent->keepWhenInactive);
    child.parent = parent;
    parent->child = &child;
    Resume(child);
    // If the parent was asked to stop while the child ran, it must really suspend: AfterSuspend
    // can then destroy it.
    if (child.finished && !parent->stopRequested) {
        parent->child = nullptr;
        return false;  // ended before its first wait: the parent goes straight on
    }
    return true;
}

void RoutineScheduler::Resume(detail::RoutineEntry& entry)
{
    // Reset so that an old wait cannot linger: a body that suspends without setting a kind is
    // treated like NextFrame.
    entry.handle.promise().wait.kind = WaitKind::None;
    entry.running = true;
    entry.handle.resume();
    entry.running = false;
    AfterSuspend(entry);
}

void RoutineScheduler::AfterSuspend(detail::RoutineEntry& entry)
{
    if (entry.handle.done()) {
        // An exception ends only the routine that threw it. It is logged against the owner, and a
        // parent awaiting the routine resumes as after a normal end.
        if (std::exception_ptr error = entry.handle.promise().error) {
            try {
                std::rethrow_exception(error);
            } catch (const std::exception& thrown) {
                detail::LogCallbackError(*entry.owner, "a routine", thrown.what());
            } catch (...) {
                detail::LogCallbackError(*entry.owner, "a routine", "unknown exception");
            }
        }
        Finish(entry);
        return;
    }
    if (entry.stopRequested) {
        entry.stopRequested = false;
        Kill(entry);
        return;
    }
    entry.suspendFrame = engine.GetTime().frameCount;
    entry.suspendFixedStep = engine.GetTime().fixedStepCount;
    entry.suspendPhase = int(engine.GetPhase());
}

void RoutineScheduler::Finish(detail::RoutineEntry& entry)
{
    entry.finished = true;
    entry.handle.destroy();
    entry.handle = {};
    Detach(entry);
    // The parent resumes from here, in the same pass, so a chain of awaits can unwind at once. A
    // parent killed while this child was still running is already finished and is left alone.
    detail::RoutineEntry* parent = entry.parent;
    if (!parent || parent->child != &entry) return;
    parent->child = nullptr;
    // A parent still inside its own await (a child that ended at once) goes on by itself.
    if (!parent->running && !parent->finished) Resume(*parent);
}

void RoutineScheduler::Kill(detail::RoutineEntry& entry)
{
    if (entry.finished) return;
    // Goes down the await chain first, so stopping a parent also stops whatever it is waiting for.
    if (entry.child) Kill(*entry.child);
    // A coroutine may stop itself, directly or through a child, and its frame cannot be destroyed
    // while it executes. AfterSuspend completes the kill.
    if (entry.running) {
        entry.stopRequested = true;  // destroyed when it next suspends
        return;
    }
    entry.finished = true;
    entry.handle.destroy();
    entry.handle = {};
    Detach(entry);
    if (entry.parent && entry.parent->child == &entry) entry.parent->child = nullptr;
}

void RoutineScheduler::Detach(detail::RoutineEntry& entry)
{
    if (entry.owner && entry.owner->extras) std::erase(entry.owner->extras->routines, &entry);
}

void RoutineScheduler::Stop(Behaviour& owner, RoutineHandle handle)
{
    // Ids start at 1 and are not reused, so a default handle or that of an ended routine matches
    // nothing. The loop returns right after Kill because Kill can change the owner's list.
    for (detail::RoutineEntry* entry : owner.Routines())
        if (entry->id == handle.id) {
            Kill(*entry);
            return;
        }
}

void RoutineScheduler::StopAll(Behaviour& owner, bool onlyDeactivatable)
{
    // Iterates over a copy because Kill detaches entries from the owner's list. A child already
    // killed through its parent may come up again, and Kill then returns at once.
    const std::vector<detail::RoutineEntry*> owned = owner.Routines();
    for (detail::RoutineEntry* entry : owned)
        if (!onlyDeactivatable || !entry->keepWhenInactive) Kill(*entry);
}

void RoutineScheduler::StopInvokes(Behaviour& owner)
{
    const std::vector<detail::RoutineEntry*> owned = owner.Routines();
    for (detail::RoutineEntry* entry : owned)
        if (entry->keepWhenInactive) Kill(*entry);
}

bool RoutineScheduler::IsReady(detail::RoutineEntry& entry, Pass pass) const
{
    const TimeState& time = engine.GetTime();
    WaitState& wait = entry.handle.promise().wait;
    // A routine that suspends in frame 10 can resume in the frame pass of frame 11 at the
    // earliest, even after WaitForSeconds(0).
    const bool laterFrame = entry.suspendFrame < time.frameCount;
    switch (wait.kind) {
    case WaitKind::Seconds:
        return pass == Pass::Frame && laterFrame && time.time >= wait.until;
    case WaitKind::Realtime:
        return pass == Pass::Frame && laterFrame && engine.GetRealtime() >= wait.until;
    case WaitKind::Until:
        return pass == Pass::Frame && laterFrame && wait.predicate();
    case WaitKind::While:
        return pass == Pass::Frame && laterFrame && !wait.predicate();
    case WaitKind::NextFrame:
    case WaitKind::None:
        return pass == Pass::Frame && laterFrame;
    case WaitKind::EndOfFrame:
        // Awaited before the EndOfFrame phase, this resumes in the same frame; awaited during that
        // phase, it waits for the next frame's pass.
        return pass == Pass::EndOfFrame && (laterFrame || entry.suspendPhase < int(FramePhase::EndOfFrame));
    case WaitKind::FixedUpdate:
        // Suspended at step count 5, it resumes in the fixed pass once the count reaches 6.
        return pass == Pass::Fixed && entry.suspendFixedStep < time.fixedStepCount;
    // No pass resumes a waiting parent; Finish does so when the child ends.
    case WaitKind::Child:
        return false;
    }
    return false;
}

void RoutineScheduler::RunPass(Pass pass)
{
    // Index loop: routines started during the pass are appended and checked in the same pass.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The reference survives growth of the vector during Resume, since entries are held by
        // unique_ptr.
        detail::RoutineEntry& entry = *entries[i];
        if (entry.finished || entry.running) continue;
        bool ready = false;
        // Until and While predicates run inside IsReady; one that throws a std::exception ends its
        // routine, and the pass goes on.
        try {
            ready = IsReady(entry, pass);
        } catch (const std::exception& thrown) {
            detail::LogCallbackError(*entry.owner, "a routine's wait condition", thrown.what());
            Kill(entry);
            continue;
        }
        if (ready) {
            // Cleared before Resume, not after, because the resumed body may already have stored
            // the predicate of its next wait.
            entry.handle.promise().wait.predicate = nullptr;
            Resume(entry);
        }
    }
}

void RoutineScheduler::RunFixedPass() { RunPass(Pass::Fixed); }
void RoutineScheduler::RunFramePass() { RunPass(Pass::Frame); }
void RoutineScheduler::RunEndOfFramePass() { RunPass(Pass::EndOfFrame); }

// Must not run inside a pass or a routine: RunPass, Resume and Finish hold references to entries
// that this frees.
void RoutineScheduler::Compact()
{
    std::erase_if(
        entries, [](const std::unique_ptr<detail::RoutineEntry>& entry) { return entry->finished && !entry->running; });
}

std::size_t RoutineScheduler::ActiveCount() const
{
    // Counts awaited children separately, so a parent waiting on one child adds two.
    return std::size_t(std::count_if(entries.begin(), entries.end(),
                                     [](const std::unique_ptr<detail::RoutineEntry>& e) { return !e->finished; }));
}

}  // namespace engine
