#pragma once
#include "engine/core/Routine.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class Behaviour;
class Engine;
enum class FramePhase;

namespace detail {
struct RoutineEntry
{
    Routine::Handle handle;
    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    RoutineEntry* parent = nullptr;
    RoutineEntry* child = nullptr;
    std::uint64_t suspendFrame = 0;
    std::uint64_t suspendFixedStep = 0;
    int suspendPhase = 0;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
    bool keepWhenInactive = false;  // Invoke: survives deactivation of the owner's object
};
}  // namespace detail

/// Runs the routines of one engine. Each pass resumes, in start order, the routines whose wait is over; a routine
/// never resumes twice in one pass, nor in the frame pass of the frame in which it suspended.
class RoutineScheduler
{
public:
    explicit RoutineScheduler(Engine& engine);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Behaviour& owner, Routine routine, bool keepWhenInactive = false);
    /// Runs `child` on behalf of the suspended `parent`; false when the child ended before its first wait.
    bool StartChild(Routine::Handle parent, Routine::Handle child);

    void Stop(Behaviour& owner, RoutineHandle handle);
    /// Stops the owner's routines; with `onlyDeactivatable`, Invoke calls survive.
    void StopAll(Behaviour& owner, bool onlyDeactivatable = false);
    void StopInvokes(Behaviour& owner);

    void RunFixedPass();
    void RunFramePass();
    void RunEndOfFramePass();
    /// Frees the records of ended routines; called once at the end of the frame.
    void Compact();

    std::size_t ActiveCount() const;

private:
    enum class Pass
    {
        Fixed,
        Frame,
        EndOfFrame
    };
    void RunPass(Pass pass);
    bool IsReady(detail::RoutineEntry& entry, Pass pass) const;
    void Resume(detail::RoutineEntry& entry);
    void AfterSuspend(detail::RoutineEntry& entry);
    void Finish(detail::RoutineEntry& entry);
    void Kill(detail::RoutineEntry& entry);
    void Detach(detail::RoutineEntry& entry);
    detail::RoutineEntry& NewEntry(Behaviour& owner, Routine::Handle handle, bool keepWhenInactive);

    Engine& engine;
    std::vector<std::unique_ptr<detail::RoutineEntry>> entries;
    std::uint64_t nextId = 1;
};

}  // namespace engine
