#pragma once
#include "engine/anim/AnimationClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimatorController;

enum class AnimatorParameterType
{
    Float,
    Int,
    Bool,
    Trigger  // a bool that the transition it fires resets
};

struct AnimatorParameter
{
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class ConditionMode
{
    If,  // bool or trigger set
    IfNot,
    Greater,
    Less,
    Equals,  // int only
    NotEqual
};

struct AnimatorCondition
{
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.0f;
};

/// Which transitions may cut into a running transition.
enum class InterruptionSource
{
    None,
    Source,  // the transitions of the state being left
    Destination,
    SourceThenDestination,
    DestinationThenSource
};

struct AnimatorTransition
{
    int destination = -1;  // state index in the layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    /// Normalised time of the source state. Below 1 on a looping state it is tried once in every loop.
    float exitTime = 1.0f;
    bool hasFixedDuration = true;
    float duration = 0.0f;  // seconds, or a fraction of the source state's length
    float offset = 0.0f;    // normalised start time in the destination
    InterruptionSource interruption = InterruptionSource::None;
    /// Any-state transitions only: whether it may fire while its destination already plays.
    bool canTransitionToSelf = false;
};

/// One clip of a one-dimensional blend; `threshold` is the parameter value at which it plays alone.
struct BlendMotion
{
    std::string clip;
    float threshold = 0.0f;
};

struct AnimatorState
{
    std::string name;
    std::string tag;
    std::string clip;                // empty with a blend, or for a state without motion
    std::vector<BlendMotion> blend;  // sorted by threshold
    int blendParameter = -1;         // float parameter choosing the blend
    float speed = 1.0f;
    int speedParameter = -1;  // float parameter multiplying the speed; -1 for none
    int loop = -1;            // -1 follows the clip, 0 plays once, 1 loops
    std::vector<AnimatorTransition> transitions;
};

enum class LayerBlending
{
    Override,
    Additive  // adds the difference of its pose from each clip's first key
};

struct AnimatorLayer
{
    std::string name;
    float weight = 1.0f;  // the first layer always plays at full weight
    LayerBlending blending = LayerBlending::Override;
    /// Transform paths the layer may move, each with its descendants; empty moves everything.
    std::vector<std::string> mask;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyStateTransitions;
};

/// What an Animator plays: an AnimatorController, or an override of one that swaps clips.
class RuntimeAnimatorController
{
public:
    virtual ~RuntimeAnimatorController() = default;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// The state machine behind it.
    virtual const AnimatorController& GetBase() const = 0;
    /// The clips the states play, after any override, in the base controller's order.
    virtual std::vector<AnimationClipPtr> GetAnimationClips() const = 0;
    /// The clip that plays where the base controller names `baseClipName`; none when it has no such clip.
    virtual AnimationClipPtr ResolveClip(std::string_view baseClipName) const = 0;
    /// Seconds of the clip the base controller calls `clipName` (after any override), else of the first played
    /// clip of that name; 0 when there is none.
    float GetClipLength(std::string_view clipName) const;
    /// Bumped whenever the clips it resolves change, so animators playing it pick the change up.
    unsigned GetVersion() const { return version; }

protected:
    void BumpVersion() { ++version; }

private:
    std::string name;
    unsigned version = 0;
};

/// Parameters, layers of states with their transitions, and the clips the states play. Immutable once shared by
/// animators; build it fully first (AnimatorAssets loads one from a file).
class AnimatorController final : public RuntimeAnimatorController
{
public:
    const AnimatorController& GetBase() const override { return *this; }
    std::vector<AnimationClipPtr> GetAnimationClips() const override { return clips; }
    AnimationClipPtr ResolveClip(std::string_view baseClipName) const override;

    // Building.
    /// Returns the parameter's index.
    int AddParameter(AnimatorParameter parameter);
    void AddClip(AnimationClipPtr clip);
    /// Returns the layer's index.
    int AddLayer(AnimatorLayer layer);
    AnimatorLayer& GetLayer(int index) { return layers.at(std::size_t(index)); }

    // Reading.
    const std::vector<AnimatorParameter>& GetParameters() const { return parameters; }
    const std::vector<AnimationClipPtr>& GetClips() const { return clips; }
    /// -1 when it has none of that name.
    int FindParameter(std::string_view name) const;
    const std::vector<AnimatorLayer>& GetLayers() const { return layers; }
    const AnimatorLayer& GetLayer(int index) const { return layers.at(std::size_t(index)); }
    /// -1 when the layer has no state of that name.
    int FindState(int layer, std::string_view stateName) const;

private:
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayer> layers;
    std::vector<AnimationClipPtr> clips;
};

using RuntimeAnimatorControllerPtr = std::shared_ptr<const RuntimeAnimatorController>;

}  // namespace engine
