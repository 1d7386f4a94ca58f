#pragma once
#include "engine/core/Component.h"
#include "engine/core/Message.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Collider;
class Collision;
class ControllerColliderHit;

/// A component with an enabled flag and the per-frame lifecycle. Override only the steps you need: the engine stops
/// calling Update, LateUpdate and FixedUpdate on classes that do not override them.
///
/// Order (see docs/engine.md): Awake and OnEnable when the object first becomes active (during Instantiate),
/// Start before the component's first Update, OnDisable/OnDestroy when it is disabled or destroyed.
class Behaviour : public Component
{
public:
    ~Behaviour() override;
    Behaviour* AsBehaviour() final { return this; }

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Timed routines: they belong to this component and stop when its object is deactivated or it is destroyed,
    // but not when it is merely disabled. A routine runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls in scaled time. Unlike routines they go on while the object is inactive; they stop when the
    // component is destroyed or with CancelInvoke.
    void Invoke(float delay, std::function<void()> call);
    void InvokeRepeating(float delay, float rate, std::function<void()> call);
    void CancelInvoke();
    bool IsInvoking() const;

    // Messages by name: animation events and SendMessage reach the handlers registered here.
    using MessageHandler = std::function<void(const MessageArg&)>;
    void RegisterMessage(std::string name, MessageHandler handler);
    bool ReceiveMessage(std::string_view name, const MessageArg& arg);

    // Physics notifications, called by the physics world after each fixed step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnControllerColliderHit(const ControllerColliderHit& /*hit*/) {}

protected:
    Behaviour() = default;
    /// A copy keeps the enabled flag and nothing of the original's lifecycle, routines, invokes or message
    /// handlers (which belong to the original); it wakes as a new component.
    Behaviour(const Behaviour& other) : Component(other), enabled(other.enabled) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() { overrides &= ~FixedUpdateBit; }
    virtual void Update() { overrides &= ~UpdateBit; }
    virtual void LateUpdate() { overrides &= ~LateUpdateBit; }
    /// The GUI pass, after LateUpdate: immediate-mode labels (GUILayout) are drawn here.
    virtual void OnGUI() { overrides &= ~GUIBit; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class RoutineScheduler;

    static constexpr unsigned UpdateBit = 1, LateUpdateBit = 2, FixedUpdateBit = 4, GUIBit = 8;

    bool enabled = true;
    bool awakeCalled = false;
    bool live = false;  // OnEnable ran without a matching OnDisable
    bool startCalled = false;
    unsigned overrides = UpdateBit | LateUpdateBit | FixedUpdateBit | GUIBit;  // cleared by the base implementations
    int updateSlot = -1, lateUpdateSlot = -1, fixedUpdateSlot = -1, guiSlot = -1;
    int startSlot = -1;          // its place in the engine's queue of Starts, while queued
    std::uint64_t lastPass = 0;  // the update pass that last ran it

    // Most behaviours run no routine and register no message, so these are made on first use.
    struct Extras
    {
        std::vector<detail::RoutineEntry*> routines;
        std::vector<std::pair<std::string, MessageHandler>> messageHandlers;
    };
    Extras& GetExtras();
    /// Empty when none was started.
    const std::vector<detail::RoutineEntry*>& Routines() const;
    std::unique_ptr<Extras> extras;
};

}  // namespace engine
