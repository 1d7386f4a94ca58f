#pragma once
#include "engine/anim/AnimatedProperties.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Mathf.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// A layer's state as read by game code. The names view the controller's text: read them before the animator's
/// controller is replaced.
struct AnimatorStateInfo
{
    std::string_view name;
    std::string_view tag;
    std::string_view layerName;
    /// Whole loops done plus the fraction of the current one; past 1 once a state that plays once has ended.
    float normalizedTime = 0.0f;
    /// Seconds of one loop at speed 1 (a state without a clip, or with an empty one, lasts one second).
    float length = 0.0f;
    float speed = 0.0f;            // the state's own speed
    float speedMultiplier = 1.0f;  // its speed parameter's value, 1 without one
    bool loop = false;

    /// The state's name, or "<layer>.<state>".
    bool IsName(std::string_view stateName) const;
    bool IsTag(std::string_view stateTag) const { return stateTag == tag; }
};

/// Plays a controller's state machine on the object and the transforms below it. Evaluated in the frame's
/// animation step, after the routines and before LateUpdate, so a LateUpdate may still move a bone. Disabling it
/// leaves every transform where the last step put it (a ragdoll takes over from there).
class Animator final : public Behaviour
{
public:
    static constexpr float KeepTime = Mathf::NegativeInfinity;

    float speed = 1.0f;  // multiplies every state's speed; 0 freezes the pose, the events and the transitions
    /// Unless set, re-enabling returns every layer to its default state and every parameter to its default.
    bool keepAnimatorStateOnDisable = false;

    Animator();
    /// The controller and settings; the copy binds its own objects and starts in the default states.
    Animator(const Animator& other);
    ~Animator() override;

    // The controller.
    const RuntimeAnimatorControllerPtr& GetRuntimeAnimatorController() const { return controller; }
    /// Another override of the same state machine keeps the states, times and parameters; a different one starts
    /// over from its defaults. None stops the animation (the transforms stay).
    void SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr value);
    /// Finds the animated transforms and components again (after the hierarchy below changed); their rest values
    /// stay those first seen.
    void Rebind() { bindingsDirty = true; }

    // Parameters. An unknown name or the wrong type writes one error line per name and does nothing.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    /// Stays set until a transition that tests it fires, or ResetTrigger.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // States. Play and CrossFade take effect at the next animation step. A layer of -1 is the first layer with
    // a state of that name. KeepTime continues a state that already plays and starts any other at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = KeepTime);
    /// Blends into the state over a fraction of the current state's length.
    void CrossFade(std::string_view stateName, float normalizedDuration, int layer = -1,
                   float normalizedTime = KeepTime);
    void CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer = -1,
                              float normalizedTime = KeepTime);
    /// During a transition: the state being left.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    /// During a transition: the state being entered; otherwise an empty info.
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    // Layers.
    int GetLayerCount() const { return int(layers.size()); }
    /// -1 when no layer has that name.
    int GetLayerIndex(std::string_view layerName) const;
    std::string_view GetLayerName(int layer) const;
    /// The first layer always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// One step: the state machines advance `deltaTime` seconds (times the speeds), the pose is written, then
    /// the events passed are sent. The animation system calls it every frame for enabled animators.
    void Evaluate(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct ParameterValue
    {
        float floatValue = 0.0f;
        int intValue = 0;
        bool boolValue = false;
    };
    // A state as one layer plays it; times are normalised.
    struct Playing
    {
        int state = -1;
        float time = 0.0f;
        float previousTime = 0.0f;    // before this step
        bool entered = false;         // started at `time`: events exactly there are still due
        bool startInclusive = false;  // this step's range includes previousTime
    };
    struct PendingPlay
    {
        int state = -1;
        float normalizedTime = KeepTime;
        float duration = 0.0f;  // 0 jumps; otherwise a cross-fade
        bool fixedDuration = true;
    };
    struct LayerRun
    {
        Playing current;
        Playing next;
        const AnimatorTransition* transition = nullptr;  // while a transition runs; none for a cross-fade
        bool inTransition = false;
        float transitionTime = 0.0f;      // seconds done
        float transitionDuration = 0.0f;  // seconds in all
        float weight = 1.0f;
        bool hasPending = false;
        PendingPlay pending;
    };
    // A clip as this animator plays it: its tracks' bindings (-1 where the target is missing).
    struct BoundClip
    {
        AnimationClipPtr clip;
        std::vector<int> transformBindings;
        std::vector<int> floatBindings;
        std::vector<Vector3> additiveReference;  // first key of each transform track
        std::vector<Quaternion> additiveRotationReference;
        std::vector<float> additiveFloatReference;
    };
    struct Binding
    {
        std::string path;
        Ref<Transform> transform;
        TransformProperty property = TransformProperty::Position;
        Ref<Component> component;  // float tracks
        const AnimatedProperties::Binder* binder = nullptr;
        Vector3 restVector;
        Quaternion restRotation;
        float restValue = 0.0f;
        // Pose under construction.
        Vector3 vector;
        Quaternion rotation;
        float value = 0.0f;
        // One layer's contribution.
        unsigned stamp = 0;
        float layerWeight = 0.0f;
        Vector3 layerVector;
        Quaternion layerRotation;  // summed components, normalised once the layer is done
        float layerValue = 0.0f;
    };
    struct ActiveMotion
    {
        int clip = -1;  // into boundClips
        float weight = 0.0f;
        float time = 0.0f;  // seconds into the clip
    };
    struct DueEvent
    {
        AnimationClipPtr clip;  // keeps the event alive while handlers run
        std::size_t index = 0;
    };

    // Controller set-up.
    void ResetRuntime();
    void ResetLayer(int layer);
    void ResolveClips();
    void SyncClips();
    void BindTargets();
    int BindTransformTrack(const TransformTrack& track, std::vector<Binding>& previous);
    int BindFloatTrack(const FloatTrack& track, std::vector<Binding>& previous);
    bool InMask(const AnimatorLayer& layer, std::string_view path) const;

    // Parameters.
    int FindParameterOrReport(std::string_view name, AnimatorParameterType type, bool anyFlag) const;
    void ReportOnce(std::string_view key, const std::string& message) const;

    // State machine.
    const AnimatorState* GetState(int layer, int state) const;
    float GetStateSpeed(const AnimatorState& state) const;
    float GetBlendWeight(const AnimatorState& state, std::size_t motion) const;
    float GetStateLength(int layer, int state) const;
    bool IsLooping(int layer, int state) const;
    int FindStateLayer(std::string_view stateName, int layer, const char* caller) const;
    void Request(std::string_view stateName, int layer, float normalizedTime, float duration, bool fixed,
                 const char* caller);
    void StepLayer(int layer, float deltaTime);
    void ApplyPending(int layer);
    void Advance(int layer, Playing& playing, float deltaTime);
    const AnimatorTransition* FindTransition(int layer, const std::vector<AnimatorTransition>& transitions,
                                             const Playing& source, bool anyState) const;
    const AnimatorTransition* FindInterruption(int layer, bool& fromDestination) const;
    bool ExitTimeReached(int layer, const Playing& source, const AnimatorTransition& transition) const;
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void StartTransition(int layer, const AnimatorTransition& transition, bool fromDestination);
    void BeginNext(int layer, int state, float time, float duration, const AnimatorTransition* transition);
    void CompleteTransition(int layer);
    AnimatorStateInfo MakeInfo(int layer, const Playing& playing) const;

    // Motions and pose.
    void CollectMotions(int layer, const Playing& playing, float weight);
    void CollectEvents(int layer, const Playing& playing, float from, float to, bool includeStart);
    void CollectClipEvents(int clip, bool loop, float from, float to, bool includeStart);
    void WritePose();
    void AccumulateLayer(int layer, unsigned stamp);
    void ComposeLayer(int layer, unsigned stamp, float weight);
    void SendEvents();

    RuntimeAnimatorControllerPtr controller;
    const AnimatorController* base = nullptr;
    unsigned boundVersion = 0;
    bool clipsDirty = true;
    bool bindingsDirty = true;
    bool resetOnEnable = false;
    std::vector<ParameterValue> parameters;
    std::vector<LayerRun> layers;
    std::vector<BoundClip> boundClips;
    std::vector<std::vector<std::vector<int>>> stateMotions;  // per layer, per state: indexes into boundClips
    std::vector<std::vector<char>> layerMasks;                // per layer, per binding
    std::vector<Binding> bindings;
    std::vector<ActiveMotion> motions;          // reused every step
    std::vector<DueEvent> dueEvents;            // reused every step
    std::vector<DueEvent> sending;              // the events being sent (handlers may step again)
    mutable std::vector<std::string> reported;  // names already reported, so a per-frame call logs once
    unsigned poseStamp = 0;
    int systemSlot = -1;
};

}  // namespace engine
