/*
 * Plays a controller's state machine on one object. Each Evaluate brings clips and bindings up to
 * date, steps the layers in order (pending request, time, transitions), writes the blended pose
 * and then sends the events collected on the way. Play and the cross-fades leave a request on
 * their layer, which the next step applies. State times are normalized: 1 is one pass through the
 * state's length, and the count runs on over loops. Clips, bindings, layers and parameters refer
 * to each other by index, so lists that run in parallel must be rebuilt together and keep a -1
 * entry for what was not found.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/RotationBlend.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Events of a looping clip crossed in one step; more only happens with a clip far shorter than a frame.
constexpr int MaxLoopsPerStep = 16;
// Times add up frame by frame in single precision; a state 12 frames of 1/12 long must end on the 12th, not an
// ulp short of it. Exit times, event times and transition ends count as reached this close before them.
constexpr float Slack = 1e-5f;

using rotation_blend::Accumulate;
using rotation_blend::Nlerp;

// Exact comparison is meant: WritePose uses it to skip setters when nothing changed, so a
// tolerance here would let slow movements stick.
bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool Same(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

// Negative infinity is the marker for "no start time given". Finite negative times are ordinary
// times, so the test cannot simply be for a negative value.
bool IsKeepTime(float time) { return std::isinf(time) && time < 0.0f; }

}  // namespace

// Accepts the short name or "Layer.State". The size test comes first, so the index of the dot is
// in range and prefix and suffix cannot overlap: "Base.Run" has 4 + 1 + 3 = 8 characters. An info
// without a state has an empty name and matches nothing.
bool AnimatorStateInfo::IsName(std::string_view stateName) const
{
    if (name.empty()) return false;
    if (stateName == name) return true;
    return stateName.size() == layerName.size() + 1 + name.size() && stateName.starts_with(layerName) &&
           stateName[layerName.size()] == '.' && stateName.ends_with(name);
}

Animator::Animator() = default;

// Copies the settings and the controller but not the running state: the copy starts in the default
// states with default parameters and makes its own bindings later.
Animator::Animator(const Animator& other)
    : Behaviour(other), speed(other.speed), keepAnimatorStateOnDisable(other.keepAnimatorStateOnDisable)
{
    SetRuntimeAnimatorController(other.controller);
}

Animator::~Animator()
{
    // A negative slot means there is no registration to undo. The engine or the system may be gone
    // by now, so both are looked up in ways that may give null.
    if (systemSlot < 0) return;
    if (Engine* engine = Engine::TryCurrent())
        if (AnimatorSystem* system = engine->FindSubsystem<AnimatorSystem>()) system->Remove(*this);
}

// ---- the controller

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr value)
{
    // The base is read before the move below empties the argument.
    const AnimatorController* newBase = value ? &value->GetBase() : nullptr;
    // Two controllers over one base, such as overrides, share states and parameters. The running
    // state then stays valid, and the new clips carry on at the same normalized time.
    const bool sameMachine = newBase != nullptr && newBase == base;
    controller = std::move(value);
    base = newBase;
    clipsDirty = true;
    if (!sameMachine) {
        reported.clear();
        ResetRuntime();
    }
    // Clips are resolved here and not left to the next step, because state lengths and looping are
    // read from them and may be asked for before that step.
    if (controller) ResolveClips();
}

// Puts parameters and layers back to the controller's defaults. Parameters keep the definition's
// order, since conditions, speeds and blends refer to them by index. Bindings and their rest
// values are left alone.
void Animator::ResetRuntime()
{
    parameters.clear();
    layers.clear();
    if (!base) return;
    for (const AnimatorParameter& parameter : base->GetParameters())
        parameters.push_back({parameter.defaultFloat, parameter.defaultInt, parameter.defaultBool});
    layers.resize(base->GetLayers().size());
    for (int layer = 0; layer < GetLayerCount(); ++layer)
        ResetLayer(layer);
}

void Animator::ResetLayer(int layer)
{
    const AnimatorLayer& definition = base->GetLayer(layer);
    LayerRun& run = layers[std::size_t(layer)];
    run = LayerRun{};
    // The base layer plays in full whatever its definition says, matching SetLayerWeight, which
    // refuses to change it.
    run.weight = layer == 0 ? 1.0f : definition.weight;
    if (definition.states.empty()) return;
    // An out-of-range default falls to the nearest state: index 7 of 3 states gives 2. Layers
    // without states have already returned, as the clamp needs an upper bound of at least 0.
    run.current.state = std::clamp(definition.defaultState, 0, int(definition.states.size()) - 1);
    // Makes the first Advance count events at exactly the start time, which it would otherwise
    // treat as already passed.
    run.current.entered = true;
}

// Gives each state a list of indices into boundClips, one per blend motion, or a single one for a
// plain clip. Clips that cannot be resolved stay in the list as -1, so a motion's position still
// matches its blend entry. Needs a controller.
void Animator::ResolveClips()
{
    boundClips.clear();
    stateMotions.assign(base->GetLayers().size(), {});
    auto indexOf = [this](AnimationClipPtr clip) {
        if (!clip) return -1;
        // A clip used by several states gets one entry, so its tracks are bound once.
        for (std::size_t i = 0; i < boundClips.size(); ++i)
            if (boundClips[i].clip == clip) return int(i);
        boundClips.push_back(BoundClip{std::move(clip), {}, {}, {}, {}, {}});
        return int(boundClips.size()) - 1;
    };
    for (std::size_t layer = 0; layer < base->GetLayers().size(); ++layer) {
        for (const AnimatorState& state : base->GetLayers()[layer].states) {
            std::vector<int> ids;
            // Blend motions win over a state's single clip. A state with neither gets an empty
            // list: it animates nothing and counts as one second long.
            if (!state.blend.empty())
                for (const BlendMotion& motion : state.blend)
                    ids.push_back(indexOf(controller->ResolveClip(motion.clip)));
            else if (!state.clip.empty())
                ids.push_back(indexOf(controller->ResolveClip(state.clip)));
            stateMotions[layer].push_back(std::move(ids));
        }
    }
    boundVersion = controller->GetVersion();
    clipsDirty = false;
    // The new entries have no bindings yet; the index lists must be filled by BindTargets before a
    // pose is written.
    bindingsDirty = true;
}

// Resolving marks the bindings dirty, so the order of these two checks lets one call do both. The
// version check catches a controller whose clips changed while it stayed assigned.
void Animator::SyncClips()
{
    if (clipsDirty || controller->GetVersion() != boundVersion) ResolveClips();
    if (bindingsDirty) BindTargets();
}

// Rebuilds the bindings, one per animated property of a target, with each track's index into them.
// Rest values of targets already bound are taken from the old list: reading them again would take
// the animated pose of the last step for the rest pose.
void Animator::BindTargets()
{
    std::vector<Binding> previous = std::move(bindings);
    bindings.clear();
    for (BoundClip& bound : boundClips) {
        const AnimationClip& clip = *bound.clip;
        bound.transformBindings.clear();
        bound.additiveReference.clear();
        bound.additiveRotationReference.clear();
        for (const TransformTrack& track : clip.GetTransformTracks()) {
            bound.transformBindings.push_back(BindTransformTrack(track, previous));
            // Additive layers add the difference from the track's first key, wherever that lies in
            // time. The rotation reference is stored inverted, so sampling needs one
            // multiplication to get the difference.
            const float start = track.GetKeys().empty() ? 0.0f : track.GetKeys().front().time;
            bound.additiveReference.push_back(track.Sample(start));
            bound.additiveRotationReference.push_back(Quaternion::Inverse(track.SampleRotation(start)));
        }
        bound.floatBindings.clear();
        bound.additiveFloatReference.clear();
        for (const FloatTrack& track : clip.GetFloatTracks()) {
            bound.floatBindings.push_back(BindFloatTrack(track, previous));
            // Float tracks take their additive reference at time 0, unlike transform tracks, which
            // use their first key.
            bound.additiveFloatReference.push_back(track.Sample(0.0f));
        }
    }
    // The mask is worked out once per layer and binding, so the pose loop tests a flag instead of
    // comparing paths.
    layerMasks.assign(layers.size(), {});
    for (std::size_t layer = 0; layer < layers.size(); ++layer) {
        const AnimatorLayer& definition = base->GetLayers()[layer];
        for (const Binding& binding : bindings)
            layerMasks[layer].push_back(InMask(definition, binding.path) ? 1 : 0);
    }
    bindingsDirty = false;
}

// Returns the binding for the track's target and property, shared by the clips that animate it, so
// that their samples add up in one place. A missing target gives -1, which AccumulateLayer skips.
int Animator::BindTransformTrack(const TransformTrack& track, std::vector<Binding>& previous)
{
    Transform* target = track.GetPath().empty() ? GetTransform() : GetTransform()->Find(track.GetPath());
    if (!target) {
        ReportOnce("path:" + track.GetPath(), "Animator on '" + GetSceneObject()->GetPath() + "': no transform '" +
                                                  track.GetPath() + "' to animate; skipped.");
        return -1;
    }
    // Bindings with a binder belong to float tracks and are passed over, as their property field
    // says nothing about them.
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (!bindings[i].binder && bindings[i].transform.Get() == target && bindings[i].property == track.GetProperty())
            return int(i);
    Binding binding;
    binding.path = track.GetPath();
    binding.transform = target;
    binding.property = track.GetProperty();
    const auto known = std::find_if(previous.begin(), previous.end(), [&](const Binding& old) {
        return !old.binder && old.transform.Get() == target && old.property == track.GetProperty();
    });
    if (known != previous.end()) {
        binding.restVector = known->restVector;
        binding.restRotation = known->restRotation;
    } else {
        // Position and scale share restVector, so the track's property decides which of the two is
        // read. Rotation bindings use restRotation and leave the vector unused.
        binding.restVector =
            track.GetProperty() == TransformProperty::Scale ? target->GetLocalScale() : target->GetLocalPosition();
        binding.restRotation = target->GetLocalRotation();
    }
    bindings.push_back(std::move(binding));
    return int(bindings.size()) - 1;
}

// Works like BindTransformTrack for a component's float. Bindings are matched by binder address
// and keep that pointer, so the registry must hand out one lasting address per property.
int Animator::BindFloatTrack(const FloatTrack& track, std::vector<Binding>& previous)
{
    const AnimatedProperties::Binder* binder = AnimatedProperties::Find(track.GetComponent(), track.GetProperty());
    const std::string what = track.GetComponent() + "." + track.GetProperty();
    if (!binder) {
        ReportOnce("property:" + what, "Animator on '" + GetSceneObject()->GetPath() + "': " + what +
                                           " is not an animated property; skipped.");
        return -1;
    }
    Transform* target = track.GetPath().empty() ? GetTransform() : GetTransform()->Find(track.GetPath());
    Component* component = target ? binder->find(*target->GetSceneObject()) : nullptr;
    if (!component) {
        ReportOnce("component:" + track.GetPath() + ":" + what, "Animator on '" + GetSceneObject()->GetPath() +
                                                                    "': no " + track.GetComponent() + " on '" +
                                                                    track.GetPath() + "' to animate; skipped.");
        return -1;
    }
    for (std::size_t i = 0; i < bindings.size(); ++i)
        if (bindings[i].binder == binder && bindings[i].component.Get() == component) return int(i);
    Binding binding;
    binding.path = track.GetPath();
    binding.component = component;
    binding.binder = binder;
    const auto known = std::find_if(previous.begin(), previous.end(), [&](const Binding& old) {
        return old.binder == binder && old.component.Get() == component;
    });
    // Reads the live value just for a component not bound before; otherwise the animated value
    // would become the new rest.
    binding.restValue = known != previous.end() ? known->restValue : binder->get(*component);
    bindings.push_back(std::move(binding));
    return int(bindings.size()) - 1;
}

// A mask entry covers its transform and everything below it. The slash test keeps "Arms" from
// matching "ArmsLeft" while still matching "Arms/Gun". A layer without a mask covers everything.
bool Animator::InMask(const AnimatorLayer& layer, std::string_view path) const
{
    if (layer.mask.empty()) return true;
    for (const std::string& root : layer.mask) {
        if (root.empty() || path == root) return true;
        if (path.size() > root.size() && path.starts_with(root) && path[root.size()] == '/') return true;
    }
    return false;
}

// ---- parameters

int Animator::FindParameterOrReport(std::string_view name, AnimatorParameterType type, bool anyFlag) const
{
    if (!base) {
        ReportOnce("", "Animator on '" + GetSceneObject()->GetPath() + "' has no controller; parameter " +
                           std::string(name) + " ignored.");
        return -1;
    }
    const int index = base->FindParameter(name);
    if (index < 0) {
        ReportOnce(name, "Animator on '" + GetSceneObject()->GetPath() + "': parameter '" + std::string(name) +
                             "' does not exist in " + base->GetName() + ".");
        return -1;
    }
    // With anyFlag, bools and triggers pass for each other. Other types must match exactly: a
    // float setter on an int parameter is reported and ignored, not converted.
    const AnimatorParameterType actual = base->GetParameters()[std::size_t(index)].type;
    const bool isFlag = actual == AnimatorParameterType::Bool || actual == AnimatorParameterType::Trigger;
    if (actual == type || (anyFlag && isFlag)) return index;
    ReportOnce(name, "Animator on '" + GetSceneObject()->GetPath() + "': parameter '" + std::string(name) + "' of " +
                         base->GetName() + " has another type; ignored.");
    return -1;
}

// Logs one message per key, so a bad name used every frame does not flood the log. Keys are
// forgotten when a controller with another base is assigned.
void Animator::ReportOnce(std::string_view key, const std::string& message) const
{
    if (std::find(reported.begin(), reported.end(), key) != reported.end()) return;
    reported.emplace_back(key);
    Log::Error(message);
}

void Animator::SetFloat(std::string_view name, float value)
{
    // The value is stored at once, but transitions, speeds and blends see it when the next step
    // reads it.
    const int i = FindParameterOrReport(name, AnimatorParameterType::Float, false);
    if (i >= 0) parameters[std::size_t(i)].floatValue = value;
}

float Animator::GetFloat(std::string_view name) const
{
    const int i = FindParameterOrReport(name, AnimatorParameterType::Float, false);
    return i >= 0 ? parameters[std::size_t(i)].floatValue : 0.0f;
}

void Animator::SetInteger(std::string_view name, int value)
{
    const int i = FindParameterOrReport(name, AnimatorParameterType::Int, false);
    if (i >= 0) parameters[std::size_t(i)].intValue = value;
}

int Animator::GetInteger(std::string_view name) const
{
    const int i = FindParameterOrReport(name, AnimatorParameterType::Int, false);
    return i >= 0 ? parameters[std::size_t(i)].intValue : 0;
}

void Animator::SetBool(std::string_view name, bool value)
{
    // Triggers are accepted too, so setting one to false here does the same as ResetTrigger.
    const int i = FindParameterOrReport(name, AnimatorParameterType::Bool, true);
    if (i >= 0) parameters[std::size_t(i)].boolValue = value;
}

bool Animator::GetBool(std::string_view name) const
{
    const int i = FindParameterOrReport(name, AnimatorParameterType::Bool, true);
    return i >= 0 && parameters[std::size_t(i)].boolValue;
}

void Animator::SetTrigger(std::string_view name)
{
    // The trigger stays up until a transition with it among its conditions starts, or until
    // ResetTrigger. It does not expire at the end of a step.
    const int i = FindParameterOrReport(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) parameters[std::size_t(i)].boolValue = true;
}

void Animator::ResetTrigger(std::string_view name)
{
    const int i = FindParameterOrReport(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) parameters[std::size_t(i)].boolValue = false;
}

// ---- states

void Animator::Play(std::string_view stateName, int layer, float normalizedTime)
{
    // A duration of zero makes ApplyPending switch states without a fade.
    Request(stateName, layer, normalizedTime, 0.0f, true, "Play");
}

void Animator::CrossFade(std::string_view stateName, float normalizedDuration, int layer, float normalizedTime)
{
    // The duration is a fraction of the length of the state being left: 0.25 out of a 2 second
    // state fades for half a second. Negative values become an immediate switch.
    Request(stateName, layer, normalizedTime, std::max(0.0f, normalizedDuration), false, "CrossFade");
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float seconds, int layer, float normalizedTime)
{
    Request(stateName, layer, normalizedTime, std::max(0.0f, seconds), true, "CrossFadeInFixedTime");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const
{
    if (layer < 0 || layer >= GetLayerCount()) {
        ReportOnce("layer:" + std::to_string(layer),
                   "Animator on '" + GetSceneObject()->GetPath() + "' has no layer " + std::to_string(layer) + ".");
        return {};
    }
    // Shows the state as of the last step; a Play or cross-fade called since then appears after
    // the next one.
    return MakeInfo(layer, layers[std::size_t(layer)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const
{
    // An empty info comes back outside a transition, so its IsName is false for any name.
    if (!IsInTransition(layer)) return {};
    return MakeInfo(layer, layers[std::size_t(layer)].next);
}

bool Animator::IsInTransition(int layer) const
{
    return layer >= 0 && layer < GetLayerCount() && layers[std::size_t(layer)].inTransition;
}

int Animator::GetLayerIndex(std::string_view layerName) const
{
    for (int layer = 0; layer < GetLayerCount(); ++layer)
        if (base->GetLayer(layer).name == layerName) return layer;
    return -1;
}

std::string_view Animator::GetLayerName(int layer) const
{
    if (layer < 0 || layer >= GetLayerCount()) return {};
    return base->GetLayer(layer).name;
}

float Animator::GetLayerWeight(int layer) const
{
    if (layer < 0 || layer >= GetLayerCount()) return 0.0f;
    return layers[std::size_t(layer)].weight;
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer < 0 || layer >= GetLayerCount()) {
        ReportOnce("layer:" + std::to_string(layer),
                   "Animator on '" + GetSceneObject()->GetPath() + "' has no layer " + std::to_string(layer) + ".");
        return;
    }
    if (layer == 0) return;  // the base layer always plays in full
    layers[std::size_t(layer)].weight = Mathf::Clamp01(weight);
}

// The info keeps its layer name even without a state. The time is passed on unwrapped: 2.25 in a
// looping state is a quarter into the third pass. The length is not adjusted for speed, which is
// given separately.
AnimatorStateInfo Animator::MakeInfo(int layer, const Playing& playing) const
{
    AnimatorStateInfo info;
    info.layerName = base->GetLayer(layer).name;
    const AnimatorState* state = GetState(layer, playing.state);
    if (!state) return info;
    info.name = state->name;
    info.tag = state->tag;
    info.normalizedTime = playing.time;
    info.length = GetStateLength(layer, playing.state);
    info.speed = state->speed;
    info.speedMultiplier =
        state->speedParameter >= 0 ? parameters[std::size_t(state->speedParameter)].floatValue : 1.0f;
    info.loop = IsLooping(layer, playing.state);
    return info;
}

// Gives null for any index out of range and without a controller, so callers can pass the negative
// index of an empty layer.
const AnimatorState* Animator::GetState(int layer, int state) const
{
    if (!base || layer < 0 || layer >= GetLayerCount()) return nullptr;
    const auto& states = base->GetLayer(layer).states;
    return state >= 0 && state < int(states.size()) ? &states[std::size_t(state)] : nullptr;
}

// A speed parameter multiplies the state's own speed. A negative product runs the state backwards,
// which event collection and exit times allow for.
float Animator::GetStateSpeed(const AnimatorState& state) const
{
    const float multiplier =
        state.speedParameter >= 0 ? parameters[std::size_t(state.speedParameter)].floatValue : 1.0f;
    return state.speed * multiplier;
}

// Blends along one parameter between the two motions whose thresholds enclose it, so the weights
// add up to 1. With thresholds 0, 2 and 6 and a value of 3, t is (3 - 2) / (6 - 2) = 0.25: the
// second motion gets 0.75, the third 0.25. Thresholds must be in ascending order.
float Animator::GetBlendWeight(const AnimatorState& state, std::size_t motion) const
{
    const std::size_t count = state.blend.size();
    if (count <= 1) return 1.0f;
    const float value = state.blendParameter >= 0 ? parameters[std::size_t(state.blendParameter)].floatValue : 0.0f;
    if (value <= state.blend.front().threshold) return motion == 0 ? 1.0f : 0.0f;
    if (value >= state.blend.back().threshold) return motion == count - 1 ? 1.0f : 0.0f;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float low = state.blend[i].threshold;
        const float high = state.blend[i + 1].threshold;
        // The range is half open, so a value on a threshold belongs to one pair. Two equal
        // thresholds form an empty range and are skipped, which also keeps the division below from
        // dividing by zero.
        if (value < low || value >= high) continue;
        const float t = (value - low) / (high - low);
        return motion == i ? 1.0f - t : motion == i + 1 ? t : 0.0f;
    }
    return 0.0f;
}

// Averages the clip lengths by blend weight, so a blend moves smoothly from one pace to another:
// 0.75 of a 1 second clip and 0.25 of a 2 second one make 1.25 seconds. Unresolved clips add
// nothing.
float Animator::GetStateLength(int layer, int state) const
{
    const AnimatorState* definition = GetState(layer, state);
    if (!definition) return 1.0f;
    const std::vector<int>& ids = stateMotions[std::size_t(layer)][std::size_t(state)];
    float length = 0.0f;
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] >= 0) length += GetBlendWeight(*definition, i) * boundClips[std::size_t(ids[i])].clip->GetLength();
    // Advance divides by this length, so it must not be zero.
    return length > 0.0f ? length : 1.0f;
}

bool Animator::IsLooping(int layer, int state) const
{
    const AnimatorState* definition = GetState(layer, state);
    if (!definition) return false;
    // A non-negative setting on the state overrides its clips. Otherwise the first resolved clip
    // decides for the whole blend, whatever its weight.
    if (definition->loop >= 0) return definition->loop == 1;
    for (const int id : stateMotions[std::size_t(layer)][std::size_t(state)])
        if (id >= 0) return boundClips[std::size_t(id)].clip->IsLooping();
    return false;
}

// A negative layer searches them all, and the first with the state wins. The name may carry the
// layer's own name and a dot, which is removed before the lookup.
int Animator::FindStateLayer(std::string_view stateName, int layer, const char* caller) const
{
    for (int l = 0; l < GetLayerCount(); ++l) {
        if (layer >= 0 && l != layer) continue;
        std::string_view name = stateName;
        const std::string& layerName = base->GetLayer(l).name;
        if (name.size() > layerName.size() && name.starts_with(layerName) && name[layerName.size()] == '.')
            name.remove_prefix(layerName.size() + 1);
        if (base->FindState(l, name) >= 0) return l;
    }
    // The key leaves out the caller, so Play and CrossFade to the same missing state log one
    // message between them.
    ReportOnce(std::string("state:") + std::string(stateName) + ":" + std::to_string(layer),
               std::string("Animator.") + caller + " on '" + GetSceneObject()->GetPath() + "': no state '" +
                   std::string(stateName) + "'" + (layer >= 0 ? " on layer " + std::to_string(layer) : "") +
                   "; nothing changes.");
    return -1;
}

void Animator::Request(std::string_view stateName, int layer, float normalizedTime, float duration, bool fixed,
                       const char* caller)
{
    if (!base) {
        ReportOnce("", "Animator on '" + GetSceneObject()->GetPath() + "' has no controller; " + caller + " ignored.");
        return;
    }
    const int found = FindStateLayer(stateName, layer, caller);
    if (found < 0) return;
    std::string_view name = stateName;
    const std::string& layerName = base->GetLayer(found).name;
    // The layer was found, so a name that is no state as it stands must carry the layer prefix,
    // and cutting that many characters stays within the string.
    if (base->FindState(found, name) < 0) name.remove_prefix(layerName.size() + 1);
    LayerRun& run = layers[std::size_t(found)];
    // A layer holds one request; a second call before the next step replaces the first.
    run.hasPending = true;
    run.pending = PendingPlay{base->FindState(found, name), normalizedTime, duration, fixed};
}

// ---- the step

void Animator::Evaluate(float deltaTime)
{
    // Events are gathered while stepping and sent last, so handlers see this step's pose and
    // cannot change states or parameters halfway through the layers.
    if (!controller) return;
    SyncClips();
    dueEvents.clear();
    // A speed of 0 stops state times and fades, but transitions are still looked for and can
    // start.
    const float delta = deltaTime * speed;
    for (int layer = 0; layer < GetLayerCount(); ++layer)
        StepLayer(layer, delta);
    WritePose();
    SendEvents();
}

// The order matters: a request replaces the state before time moves on, and a fade that ends in
// this step is closed before transitions are searched, so the state just reached can leave at
// once. A transition started here shows its first progress in the next step.
void Animator::StepLayer(int layer, float deltaTime)
{
    ApplyPending(layer);
    LayerRun& run = layers[std::size_t(layer)];
    if (run.current.state < 0) return;
    Advance(layer, run.current, deltaTime);
    if (run.inTransition) {
        Advance(layer, run.next, deltaTime);
        // Fades move forward even when the clips run backwards; a signed step would keep them from
        // ending.
        run.transitionTime += std::fabs(deltaTime);
        if (run.transitionTime + Slack * run.transitionDuration >= run.transitionDuration) CompleteTransition(layer);
    }
    // One transition per layer and step.
    bool fromDestination = false;
    const AnimatorTransition* chosen = nullptr;
    if (run.inTransition) {
        chosen = FindInterruption(layer, fromDestination);
    } else {
        // Transitions from any state are tried before the state's own, and not at all during a
        // fade.
        chosen = FindTransition(layer, base->GetLayer(layer).anyStateTransitions, run.current, true);
        if (!chosen)
            chosen = FindTransition(layer, GetState(layer, run.current.state)->transitions, run.current, false);
    }
    if (chosen) StartTransition(layer, *chosen, fromDestination);
}

void Animator::ApplyPending(int layer)
{
    LayerRun& run = layers[std::size_t(layer)];
    if (!run.hasPending) return;
    run.hasPending = false;
    const PendingPlay pending = run.pending;
    // Asking for the state that already plays alone is special: without a given time it keeps its
    // place instead of starting over.
    const bool continues = pending.state == run.current.state && !run.inTransition;
    float time = pending.normalizedTime;
    if (IsKeepTime(time)) time = continues && pending.duration <= 0.0f ? run.current.time : 0.0f;
    if (pending.duration <= 0.0f) {
        // Events at the start time fire on a restart. A Play that leaves the state where it is
        // must not send them a second time.
        const bool restart = !(continues && time == run.current.time);
        run.current = Playing{pending.state, time, time, restart, false};
        run.next = Playing{};
        run.inTransition = false;
        run.transition = nullptr;
        return;
    }
    // A cross-fade leaves from whichever state shows most.
    if (run.inTransition && run.transitionTime * 2.0f >= run.transitionDuration) run.current = run.next;
    // Measured after the choice above, since a fade given as a fraction depends on the state it
    // leaves.
    const float seconds =
        pending.fixedDuration ? pending.duration : pending.duration * GetStateLength(layer, run.current.state);
    // Without a transition there are no interruption rules, so FindInterruption lets a requested
    // fade run until it ends or another request replaces it.
    BeginNext(layer, pending.state, time, seconds, nullptr);
}

// Turns seconds into normalized time and collects the events passed. A step of 0.1 seconds at
// speed 2 in a state 0.5 seconds long adds 0.4. During a fade this runs for both states, so both
// send events.
void Animator::Advance(int layer, Playing& playing, float deltaTime)
{
    const AnimatorState* state = GetState(layer, playing.state);
    if (!state) return;
    playing.previousTime = playing.time;
    // The entry mark is used up by the first step. What it meant for this step stays in
    // startInclusive, because the exit time test after it needs the same window.
    playing.startInclusive = playing.entered;
    playing.entered = false;
    playing.time += deltaTime * GetStateSpeed(*state) / GetStateLength(layer, playing.state);
    CollectEvents(layer, playing, playing.previousTime, playing.time, playing.startInclusive);
}

// The first match wins, so the order of the list is the priority. A transition with neither exit
// time nor conditions is taken at once.
const AnimatorTransition* Animator::FindTransition(int layer, const std::vector<AnimatorTransition>& transitions,
                                                   const Playing& source, bool anyState) const
{
    const LayerRun& run = layers[std::size_t(layer)];
    for (const AnimatorTransition& transition : transitions) {
        if (anyState && !transition.canTransitionToSelf && transition.destination == run.current.state) continue;
        // During a fade, a transition to the state already being entered would restart the fade on
        // every step while its conditions hold.
        if (run.inTransition && (transition.destination == run.next.state || &transition == run.transition)) continue;
        if (transition.hasExitTime && !ExitTimeReached(layer, source, transition)) continue;
        if (!ConditionsHold(transition)) continue;
        return &transition;
    }
    return nullptr;
}

// Finds a transition that may break off the running fade, in the order its interruption setting
// gives. fromDestination tells StartTransition to leave from the next state; it has a meaning only
// when a transition is returned.
const AnimatorTransition* Animator::FindInterruption(int layer, bool& fromDestination) const
{
    const LayerRun& run = layers[std::size_t(layer)];
    if (!run.transition) return nullptr;
    auto fromSource = [&] {
        return FindTransition(layer, GetState(layer, run.current.state)->transitions, run.current, false);
    };
    auto fromNext = [&] {
        return FindTransition(layer, GetState(layer, run.next.state)->transitions, run.next, false);
    };
    const AnimatorTransition* found = nullptr;
    switch (run.transition->interruption) {
    case InterruptionSource::None:
        return nullptr;
    case InterruptionSource::Source:
        return fromSource();
    case InterruptionSource::Destination:
        fromDestination = true;
        return fromNext();
    case InterruptionSource::SourceThenDestination:
        if ((found = fromSource())) return found;
        fromDestination = true;
        return fromNext();
    case InterruptionSource::DestinationThenSource:
        // The flag is set after a find here, because the fallback to the source must leave it
        // false.
        if ((found = fromNext())) {
            fromDestination = true;
            return found;
        }
        return fromSource();
    }
    return nullptr;
}

bool Animator::ExitTimeReached(int layer, const Playing& source, const AnimatorTransition& transition) const
{
    const float exit = transition.exitTime;
    // Both ends move by the slack, so one step's end is the next step's start and an exit time
    // between them is met once. A freshly entered state keeps its exact start. Minimum and maximum
    // cover backward play.
    const float low = std::min(source.previousTime, source.time) + (source.startInclusive ? 0.0f : Slack);
    const float high = std::max(source.previousTime, source.time) + Slack;
    // Without looping the exit time stays reached once passed, so conditions that come true later
    // can still use it.
    if (!IsLooping(layer, source.state)) return source.time + Slack >= exit;
    // An exit time of 1 or more in a looping state counts from entry and is met in one step: 2.5
    // is halfway through the third pass. If the conditions fail then, the chance is gone until the
    // state is entered again.
    if (exit >= 1.0f) return (source.startInclusive ? low <= exit : low < exit) && exit <= high;
    // Tried once a loop: the first repeat of the exit time within this step's range.
    float loop = source.startInclusive ? std::ceil(low - exit) : std::floor(low - exit) + 1.0f;
    loop = std::max(loop, 0.0f);
    return exit + loop <= high;
}

// Every condition must hold, and an empty list holds. Triggers are only read here; StartTransition
// clears them, so a transition that fails on another condition leaves its trigger up.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const
{
    for (const AnimatorCondition& condition : transition.conditions) {
        const ParameterValue& value = parameters[std::size_t(condition.parameter)];
        const bool isInt = base->GetParameters()[std::size_t(condition.parameter)].type == AnimatorParameterType::Int;
        // Integers are compared as floats, which is exact up to about 16.7 million in size.
        const float number = isInt ? float(value.intValue) : value.floatValue;
        bool holds = false;
        switch (condition.mode) {
        case ConditionMode::If:
            holds = value.boolValue;
            break;
        case ConditionMode::IfNot:
            holds = !value.boolValue;
            break;
        case ConditionMode::Greater:
            holds = number > condition.threshold;
            break;
        case ConditionMode::Less:
            holds = number < condition.threshold;
            break;
        case ConditionMode::Equals:
            holds = number == condition.threshold;
            break;
        case ConditionMode::NotEqual:
            holds = number != condition.threshold;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::StartTransition(int layer, const AnimatorTransition& transition, bool fromDestination)
{
    // Clears the triggers this transition names. Layers share parameters and step in order, so a
    // later layer no longer sees a trigger that an earlier one used in the same step.
    for (const AnimatorCondition& condition : transition.conditions)
        if (base->GetParameters()[std::size_t(condition.parameter)].type == AnimatorParameterType::Trigger)
            parameters[std::size_t(condition.parameter)].boolValue = false;
    LayerRun& run = layers[std::size_t(layer)];
    // Must come before the length is read, as the fade now leaves from the former next state. The
    // old source drops out of the pose.
    if (fromDestination) run.current = run.next;
    const float seconds = transition.hasFixedDuration ? transition.duration
                                                      : transition.duration * GetStateLength(layer, run.current.state);
    BeginNext(layer, transition.destination, transition.offset, seconds, &transition);
}

void Animator::BeginNext(int layer, int state, float time, float duration, const AnimatorTransition* transition)
{
    LayerRun& run = layers[std::size_t(layer)];
    // The start events are collected right here, so the state is not marked as entered; otherwise
    // the first Advance would collect them again.
    run.next = Playing{state, time, time, false, true};
    CollectEvents(layer, run.next, time, time, true);
    // A zero duration switches at once. It must not reach the fade below, since WritePose divides
    // by the duration.
    if (duration <= 0.0f) {
        run.current = run.next;
        run.next = Playing{};
        run.inTransition = false;
        run.transition = nullptr;
        return;
    }
    run.inTransition = true;
    run.transition = transition;
    run.transitionTime = 0.0f;
    run.transitionDuration = duration;
}

void Animator::CompleteTransition(int layer)
{
    LayerRun& run = layers[std::size_t(layer)];
    // The next state keeps its time, so it plays on without a jump. Its start events were sent
    // when the fade began.
    run.current = run.next;
    run.next = Playing{};
    run.inTransition = false;
    run.transition = nullptr;
}

// ---- events

void Animator::CollectEvents(int layer, const Playing& playing, float from, float to, bool includeStart)
{
    // Motions with any blend weight send their events, however faint they are. The weights of the
    // layer and of a fade play no part, so a layer at weight 0 still sends its events.
    const AnimatorState* state = GetState(layer, playing.state);
    if (!state) return;
    const bool loop = IsLooping(layer, playing.state);
    const std::vector<int>& ids = stateMotions[std::size_t(layer)][std::size_t(playing.state)];
    for (std::size_t i = 0; i < ids.size(); ++i)
        if (ids[i] >= 0 && GetBlendWeight(*state, i) > 0.0f) CollectClipEvents(ids[i], loop, from, to, includeStart);
}

// Takes a window in normalized time and adds the clip's events inside it. Without looping, a clip
// 2 seconds long stepped from 0.25 to 0.5 covers 0.50002 to 1.00002 seconds: an event at 1.0 fires
// now and lies outside the next window.
void Animator::CollectClipEvents(int clip, bool loop, float from, float to, bool includeStart)
{
    const AnimationClipPtr& source = boundClips[std::size_t(clip)].clip;
    const std::vector<AnimationEvent>& events = source->GetEvents();
    if (events.empty()) return;
    const float length = source->GetLength();
    auto add = [&](std::size_t index) { dueEvents.push_back(DueEvent{source, index}); };
    // A clip without length has no time to cross, so its events all fire on entry and not again.
    if (length <= 0.0f) {
        if (includeStart)
            for (std::size_t i = 0; i < events.size(); ++i)
                add(i);
        return;
    }
    const bool forward = to >= from;
    // The window moves by the slack as a whole (each end computed alike), so consecutive steps share no event; a
    // fresh start keeps its exact start.
    const float shift = forward ? Slack : -Slack;
    if (!includeStart) from += shift;
    to += shift;
    if (!loop) {
        from = Mathf::Clamp01(from);
        to = Mathf::Clamp01(to);
        // Past the end both limits clamp to 1 and the window is empty, so a finished state does
        // not repeat its last event. A fresh start may still fire events at that very point.
        if (from == to && !includeStart) return;
    }
    const float a = from * length;
    const float b = to * length;
    // The limit the window moves towards is included, the one it leaves is not, unless this is a
    // fresh start. Backward play swaps the comparisons.
    auto due = [&](float at) {
        return forward ? ((includeStart ? at >= a : at > a) && at <= b)
                       : ((includeStart ? at <= a : at < a) && at >= b);
    };
    if (!loop) {
        for (std::size_t i = 0; i < events.size(); ++i)
            if (due(events[i].time)) add(i);
        return;
    }
    // Event times repeat with each pass, so every pass the window touches is tried. In a clip of 2
    // seconds, a window from 1.8 to 2.4 touches passes 0 and 1; an event at 0.3 is tried at 0.3
    // and 2.3 and fires at 2.3.
    const float first = std::floor(std::min(a, b) / length);
    const float last = std::floor(std::max(a, b) / length);
    const int loops = std::min(int(last - first) + 1, MaxLoopsPerStep);
    for (int n = 0; n < loops; ++n) {
        const float cycle = (forward ? first + float(n) : last - float(n)) * length;
        for (std::size_t k = 0; k < events.size(); ++k) {
            // Backward play goes through passes and events from the end, so they fire in the order
            // they are crossed.
            const std::size_t i = forward ? k : events.size() - 1 - k;
            if (due(cycle + events[i].time)) add(i);
        }
    }
}

void Animator::SendEvents()
{
    if (dueEvents.empty()) return;
    // The swap moves the events out of the collecting list before any handler runs, and both lists
    // keep their storage for later steps.
    sending.swap(dueEvents);
    SceneObject* object = GetSceneObject();
    for (const DueEvent& due : sending) {
        if (!IsActiveAndEnabled()) break;  // a handler turned the animation off
        const AnimationEvent& event = due.clip->GetEvents()[due.index];
        object->SendMessage(event.functionName, event.ToMessageArg(), false);
    }
    sending.clear();
}

// ---- pose

void Animator::WritePose()
{
    // Each pose is built from the rest values, not from the last pose, so additive layers do not
    // pile up from step to step and a property that no playing clip animates returns to rest.
    if (bindings.empty()) return;
    for (Binding& binding : bindings) {
        binding.vector = binding.restVector;
        binding.rotation = binding.restRotation;
        binding.value = binding.restValue;
    }
    // Layers apply in order, each on top of the result of those below it.
    for (int layer = 0; layer < GetLayerCount(); ++layer) {
        const LayerRun& run = layers[std::size_t(layer)];
        if (run.weight <= 0.0f) continue;
        motions.clear();
        const float progress = run.inTransition ? run.transitionTime / run.transitionDuration : 0.0f;
        CollectMotions(layer, run.current, 1.0f - progress);
        if (run.inTransition) CollectMotions(layer, run.next, progress);
        // A new stamp for each layer marks the bindings it touches, so their sums can be cleared
        // on first use without a pass over all of them.
        ++poseStamp;
        AccumulateLayer(layer, poseStamp);
        ComposeLayer(layer, poseStamp, run.weight);
    }
    for (Binding& binding : bindings) {
        if (binding.binder) {
            // Compared with the live value, so a change made elsewhere since the last step is
            // overwritten, while an equal value spares the setter call. A destroyed component is
            // skipped.
            if (Component* component = binding.component.Get())
                if (binding.binder->get(*component) != binding.value) binding.binder->set(*component, binding.value);
            continue;
        }
        Transform* transform = binding.transform.Get();
        if (!transform) continue;
        switch (binding.property) {
        case TransformProperty::Position:
            if (!Same(transform->GetLocalPosition(), binding.vector)) transform->SetLocalPosition(binding.vector);
            break;
        case TransformProperty::Rotation:
            if (!Same(transform->GetLocalRotation(), binding.rotation)) transform->SetLocalRotation(binding.rotation);
            break;
        case TransformProperty::Scale:
            if (!Same(transform->GetLocalScale(), binding.vector)) transform->SetLocalScale(binding.vector);
            break;
        }
    }
}

// Lists the clips to sample for one state, with the fade weight times the blend weight. It
// appends, as both states of a fade share the list.
void Animator::CollectMotions(int layer, const Playing& playing, float weight)
{
    const AnimatorState* state = GetState(layer, playing.state);
    if (!state || weight <= 0.0f) return;
    const bool loop = IsLooping(layer, playing.state);
    // Looping time wraps, also below zero: 2.25 gives 0.25 and -0.25 gives 0.75. Otherwise the
    // state holds its first or last frame.
    const float cycle = loop ? playing.time - std::floor(playing.time) : Mathf::Clamp01(playing.time);
    const std::vector<int>& ids = stateMotions[std::size_t(layer)][std::size_t(playing.state)];
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const float motionWeight = weight * GetBlendWeight(*state, i);
        if (ids[i] < 0 || motionWeight <= 0.0f) continue;
        // Clips of one blend are sampled at the same fraction of their own lengths, which keeps
        // them in step: at 0.5, a 1 second clip is read at 0.5 and a 2 second clip at 1.0.
        motions.push_back(
            ActiveMotion{ids[i], motionWeight, cycle * boundClips[std::size_t(ids[i])].clip->GetLength()});
    }
}

// Adds up the weighted samples of the layer's motions per binding, along with the weight received.
// Nothing is blended with lower layers yet; ComposeLayer does that once the sums are complete.
void Animator::AccumulateLayer(int layer, unsigned stamp)
{
    const bool additive = base->GetLayer(layer).blending == LayerBlending::Additive;
    const std::vector<char>& mask = layerMasks[std::size_t(layer)];
    auto touch = [stamp](Binding& binding) {
        if (binding.stamp == stamp) return;
        binding.stamp = stamp;
        binding.layerWeight = 0.0f;
        binding.layerVector = Vector3::Zero();
        // All zeros is the empty sum, not a rotation. An identity here would count as an extra
        // sample; ComposeLayer normalizes the result.
        binding.layerRotation = Quaternion(0.0f, 0.0f, 0.0f, 0.0f);
        binding.layerValue = 0.0f;
    };
    for (const ActiveMotion& motion : motions) {
        const BoundClip& bound = boundClips[std::size_t(motion.clip)];
        const auto& tracks = bound.clip->GetTransformTracks();
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const int id = bound.transformBindings[i];
            if (id < 0 || !mask[std::size_t(id)]) continue;
            Binding& binding = bindings[std::size_t(id)];
            touch(binding);
            binding.layerWeight += motion.weight;
            if (tracks[i].GetProperty() == TransformProperty::Rotation) {
                Quaternion q = tracks[i].SampleRotation(motion.time);
                // The inverted start rotation comes first, giving the turn since the first key in
                // the transform's own axes. ComposeLayer multiplies it on the right to match.
                if (additive) q = bound.additiveRotationReference[i] * q;
                binding.layerRotation = Accumulate(binding.layerRotation, q, motion.weight);
            } else {
                Vector3 v = tracks[i].Sample(motion.time);
                if (additive) v -= bound.additiveReference[i];
                binding.layerVector += v * motion.weight;
            }
        }
        const auto& floats = bound.clip->GetFloatTracks();
        for (std::size_t i = 0; i < floats.size(); ++i) {
            const int id = bound.floatBindings[i];
            if (id < 0 || !mask[std::size_t(id)]) continue;
            Binding& binding = bindings[std::size_t(id)];
            touch(binding);
            binding.layerWeight += motion.weight;
            float value = floats[i].Sample(motion.time);
            if (additive) value -= bound.additiveFloatReference[i];
            binding.layerValue += value * motion.weight;
        }
    }
}

// Blends the layer's sums over the pose so far, for the bindings it touched. With rest 10 and one
// motion of value 4 at weight 0.25, the sum is 1 and 0.75 of rest adds 7.5, giving 8.5; a layer
// weight of 0.5 over a lower value of 10 then gives 9.25.
void Animator::ComposeLayer(int layer, unsigned stamp, float weight)
{
    const bool additive = base->GetLayer(layer).blending == LayerBlending::Additive;
    for (Binding& binding : bindings) {
        if (binding.stamp != stamp) continue;
        // Motions of the layer that do not animate this binding pull it towards rest (or add nothing).
        const float missing = std::max(0.0f, 1.0f - binding.layerWeight);
        if (binding.binder) {
            if (additive)
                binding.value += binding.layerValue * weight;
            else
                binding.value =
                    Mathf::LerpUnclamped(binding.value, binding.layerValue + binding.restValue * missing, weight);
        } else if (binding.property == TransformProperty::Rotation) {
            // The missing weight must be filled before normalizing, which would otherwise stretch
            // a faint rotation to full strength. Additive layers fill with no turn, others with
            // the rest rotation.
            const Quaternion fill = additive ? Quaternion::Identity() : binding.restRotation;
            const Quaternion pose = rotation_blend::Normalized(Accumulate(binding.layerRotation, fill, missing));
            if (additive)
                binding.rotation = binding.rotation * Nlerp(Quaternion::Identity(), pose, weight);
            else
                binding.rotation = weight >= 1.0f ? pose : Nlerp(binding.rotation, pose, weight);
        } else if (additive) {
            // No filling is needed here: weight missing from an additive sum already adds nothing.
            binding.vector += binding.layerVector * weight;
        } else {
            binding.vector =
                Vector3::LerpUnclamped(binding.vector, binding.layerVector + binding.restVector * missing, weight);
        }
    }
}

// ---- lifecycle

void Animator::OnEnable()
{
    // Happens before registering, so the first step after enabling starts from the defaults. Layer
    // weights and parameters set by script are lost as well.
    if (resetOnEnable && base) ResetRuntime();
    resetOnEnable = false;
    Engine::Current().GetSubsystem<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable()
{
    // The reset is put off until the object is enabled again, so the last state can still be read
    // while it is off. Changing the keep setting while disabled has no effect on the coming
    // enable.
    resetOnEnable = !keepAnimatorStateOnDisable;
    // Disabling can happen while the engine shuts down, so a missing engine or system is accepted
    // here, whereas OnEnable requires both.
    if (Engine* engine = Engine::TryCurrent())
        if (AnimatorSystem* system = engine->FindSubsystem<AnimatorSystem>()) system->Remove(*this);
}

}  // namespace engine
