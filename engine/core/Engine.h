#pragma once
#include "engine/core/FrameClock.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Behaviour;
class Component;
class RoutineScheduler;
class SceneManager;
class SceneObject;

/// Where the frame is; see docs/engine.md for the order.
enum class FramePhase
{
    Idle,
    Input,
    FixedUpdate,
    Update,
    Routines,
    Animation,
    LateUpdate,
    GUI,
    Render,
    EndOfFrame,
    Cleanup
};

/// The clock state read through Time. Times are kept in double precision and read out as float.
struct TimeState
{
    double time = 0.0;          // scaled seconds since start (fixed time inside the fixed step)
    double frameTime = 0.0;     // scaled seconds at the start of this frame
    double fixedTime = 0.0;     // scaled seconds of the fixed steps run so far
    double unscaledTime = 0.0;  // unscaled seconds since start
    double realtimeOrigin = 0.0;
    float deltaTime = 0.0f;  // scaled; 0 while the time scale is 0
    float unscaledDeltaTime = 0.0f;
    float timeScale = 1.0f;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 1.0f / 3.0f;  // one frame never advances scaled time by more than this
    int targetFrameRate = -1;
    int captureFramerate = 0;  // above 0: every frame advances exactly 1/captureFramerate s, whatever real time did
    bool inFixedStep = false;
    std::uint64_t frameCount = 0;
    std::uint64_t fixedStepCount = 0;
};

/// One running game: its objects, scenes, clock, routines and subsystems, and the frame loop that drives them.
/// Exactly one engine is current at a time (the app's, or a test's).
class Engine
{
public:
    /// With no clock the system clock is used.
    explicit Engine(std::unique_ptr<FrameClock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The current engine; throws EngineError when none exists.
    static Engine& Current();
    static Engine* TryCurrent();

    // Frames.
    /// Runs one whole frame whose unscaled length is `unscaledDelta` seconds.
    void Step(float unscaledDelta);
    /// Advances the clock by `delta` and steps, `count` times.
    void RunFrames(int count, float delta = 1.0f / 60.0f);
    /// Runs frames of `delta` until `seconds` of unscaled time have passed.
    void RunFor(float seconds, float delta = 1.0f / 60.0f);
    /// Runs frames until `condition` holds (checked before each frame); false when `maxFrames` ran out.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames, float delta = 1.0f / 60.0f);
    FramePhase GetPhase() const { return phase; }
    TimeState& GetTime() { return time; }
    const TimeState& GetTime() const { return time; }
    double GetRealtime() const { return clock->Now() - time.realtimeOrigin; }

    // Application notifications, sent to every awake behaviour of an active object.
    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    /// Asks the app loop to end after this frame (the player's quit).
    void Quit() { quitRequested = true; }
    bool IsQuitRequested() const { return quitRequested; }
    /// OnApplicationQuit to every behaviour, then every object is destroyed. Runs once; the destructor calls it.
    void Shutdown();

    RoutineScheduler& GetRoutines() { return *routines; }
    SceneManager& GetSceneManager() { return *scenes; }

    template <class T>
    T& GetSubsystem();
    template <class T>
    T* FindSubsystem() const;

    // Objects. Game code uses SceneObject::Create, Instantiate and Destroy; these are their engine side.
    std::size_t GetObjectCount() const { return objects.size(); }
    /// Every live object (in all loaded scenes), in a stable order; `visit` returns false to stop.
    void VisitObjects(const std::function<bool(SceneObject&)>& visit) const;
    void Destroy(Object& target, float delay);
    void DontDestroyOnLoad(SceneObject& object);

    /// Builds objects without running their lifecycle (templates, scenes); `EndBuild` then wakes them.
    void BeginBuild();
    void EndBuild();
    bool IsBuilding() const { return buildDepth > 0; }

    /// Runs a callback of `component`, logging what it throws with the object's path; the frame goes on.
    template <class Fn>
    void SafeCall(Component& component, const char* callback, Fn&& fn);

private:
    friend class SceneObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;
    friend class LiveCopy;

    struct UpdateList
    {
        std::vector<Behaviour*> items;
        bool hasHoles = false;
    };
    struct PendingDestroy
    {
        Ref<Object> target;
        double at;
    };

    // Object registry and lifecycle.
    SceneObject* Register(std::unique_ptr<SceneObject> object);
    void OnComponentAdded(SceneObject& object, Component& component);
    void RefreshActive(SceneObject& object);
    void Activate(SceneObject& object);
    void Deactivate(SceneObject& object);
    void WakeBehaviour(Behaviour& behaviour);
    void EnableBehaviour(Behaviour& behaviour);
    void DisableBehaviour(Behaviour& behaviour);
    void ForgetStart(Behaviour& behaviour);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void AddToUpdateLists(Behaviour& behaviour);
    void RemoveFromUpdateLists(Behaviour& behaviour);
    void DestroyObjectNow(SceneObject& object);
    class WatchScope;
    void DestroyComponentNow(Component& component);
    void ProcessDestroys();
    void SendToAll(const char* callback, const std::function<void(Behaviour&)>& call);
    void RunSubsystems(const char* hook, const std::function<void(Subsystem&)>& call);

    // Frame steps.
    void AdvanceTime(float unscaledDelta);
    void RunFixedSteps();
    void FlushStarts();
    void RunUpdateList(UpdateList& list, unsigned bit, const char* callback);
    static void Compact(UpdateList& list, int Behaviour::*slot);

    std::unique_ptr<FrameClock> clock;
    TimeState time;
    FramePhase phase = FramePhase::Idle;
    bool quitRequested = false;
    bool shutDown = false;
    int buildDepth = 0;
    std::uint64_t passCount = 0;  // numbers the update passes; a behaviour runs once per pass

    std::vector<std::unique_ptr<SceneObject>> objects;
    std::vector<SceneObject*> building;     // made since the outermost BeginBuild
    std::vector<Behaviour*> pendingStarts;  // a destroyed one leaves a hole (ForgetStart)
    UpdateList updateList, lateUpdateList, fixedUpdateList, guiList;
    std::vector<PendingDestroy> pendingDestroys;
    // The objects a wake-up walk holds across callbacks, as raw pointers (a handle each cost more than the rest of
    // the walk): an object destroyed meanwhile is set to none in them.
    std::vector<std::span<SceneObject*>> watched;

    std::unique_ptr<RoutineScheduler> routines;
    std::unique_ptr<SceneManager> scenes;
    std::vector<std::pair<std::type_index, std::unique_ptr<Subsystem>>> subsystems;
    Engine* previous = nullptr;
};

template <class T>
T& Engine::GetSubsystem()
{
    if (T* found = FindSubsystem<T>()) return *found;
    auto made = std::make_unique<T>();
    T& ref = *made;
    subsystems.emplace_back(std::type_index(typeid(T)), std::move(made));
    return ref;
}

template <class T>
T* Engine::FindSubsystem() const
{
    for (const auto& [type, subsystem] : subsystems)
        if (type == std::type_index(typeid(T))) return static_cast<T*>(subsystem.get());
    return nullptr;
}

namespace detail {
void LogCallbackError(Component& component, const char* callback, const char* what);
}

template <class Fn>
void Engine::SafeCall(Component& component, const char* callback, Fn&& fn)
{
    try {
        fn();
    } catch (const std::exception& error) {
        detail::LogCallbackError(component, callback, error.what());
    } catch (...) {
        detail::LogCallbackError(component, callback, "unknown exception");
    }
}

}  // namespace engine
