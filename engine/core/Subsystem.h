#pragma once

namespace engine {

class Scene;

/// A per-engine service that hooks into the frame (physics, tweens, animation, rendering, audio, input, HTTP).
/// Made on first use through Engine::GetSubsystem<T>(); hooks run in creation order within each step.
class Subsystem
{
public:
    virtual ~Subsystem() = default;

    /// Step 1: sample input.
    virtual void OnFrameStart() {}
    /// Step 2, once per fixed step after FixedUpdate: step physics and send its notifications.
    virtual void OnFixedStep(float /*fixedDelta*/) {}
    /// Step 4, after the routines: advance tweens.
    virtual void OnAfterUpdate() {}
    /// Step 5: evaluate animation.
    virtual void OnAnimate() {}
    /// Step 6, after the behaviours' GUI pass: immediate-mode drawing for the frame is complete.
    virtual void OnAfterGUI() {}
    /// Step 7: draw cameras and canvases.
    virtual void OnRender() {}
    /// Step 8, after the deferred destroys and scene activation.
    virtual void OnFrameEnd() {}
    /// A scene has been built and its objects have woken (nav meshes are built here).
    virtual void OnSceneLoaded(Scene& /*scene*/) {}
    /// The application went to the background (true) or came back (false), before behaviours hear of it.
    virtual void OnApplicationPause(bool /*paused*/) {}
    /// The engine is shutting down; objects still exist.
    virtual void OnShutdown() {}
};

}  // namespace engine
