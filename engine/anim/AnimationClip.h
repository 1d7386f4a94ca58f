#pragma once
#include "engine/core/AnimationCurve.h"
#include "engine/core/Message.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace engine {

/// The argument an animation event hands to its receivers. Objects are held weakly: a destroyed one arrives as
/// none.
using AnimationEventArg = std::variant<std::monostate, int, float, std::string, Ref<Object>>;

/// A call by method name at a time of a clip, delivered to every behaviour of the animator's object that
/// registered a handler under that name.
struct AnimationEvent
{
    float time = 0.0f;  // seconds from the clip's start
    std::string functionName;
    AnimationEventArg argument;

    MessageArg ToMessageArg() const;
};

enum class TransformProperty
{
    Position,
    Rotation,  // keyed as Euler degrees, each axis interpolated on its own so a key may turn past 180
    Scale
};

enum class Interpolation
{
    Linear,
    Step,    // holds each key's value until the next key
    Smooth,  // cubic through the neighbouring keys
};

struct Vector3Key
{
    float time = 0.0f;
    Vector3 value;
};

/// Local position, rotation or scale of one transform below the animator, by path ("" is the animator's own
/// object, "Arms/Gun" a grandchild).
class TransformTrack
{
public:
    TransformTrack(std::string path, TransformProperty property, std::vector<Vector3Key> keys,
                   Interpolation interpolation = Interpolation::Linear);

    const std::string& GetPath() const { return path; }
    TransformProperty GetProperty() const { return property; }
    const std::vector<Vector3Key>& GetKeys() const { return keys; }
    float GetEndTime() const { return keys.empty() ? 0.0f : keys.back().time; }

    /// Clamped to the end keys outside them. Rotation tracks give Euler degrees.
    Vector3 Sample(float time) const;
    /// Rotation tracks as a rotation (the Euler path, closely followed by blends between nearby keys).
    Quaternion SampleRotation(float time) const;

private:
    std::string path;
    TransformProperty property;
    std::vector<Vector3Key> keys;   // sorted by time, one per time
    std::vector<Vector3> tangents;  // per key, for Smooth
    Interpolation interpolation;
    // Linear and step rotations as rotations, with keys added wherever an axis turns more than 20 degrees between
    // two, so a blend of neighbours stays on the Euler path's side and spins keep their direction.
    struct RotationKey
    {
        float time = 0.0f;
        Quaternion value;
    };
    std::vector<RotationKey> rotationKeys;

    void BuildRotationKeys();
};

/// A float property of a component on a transform below the animator ("CanvasGroup" "alpha"); the property must
/// be registered with AnimatedProperties.
class FloatTrack
{
public:
    FloatTrack(std::string path, std::string component, std::string property, AnimationCurve curve);

    const std::string& GetPath() const { return path; }
    const std::string& GetComponent() const { return component; }
    const std::string& GetProperty() const { return property; }
    float GetEndTime() const;
    float Sample(float time) const { return curve.Evaluate(time); }

private:
    std::string path;
    std::string component;
    std::string property;
    AnimationCurve curve;
};

/// Keyframed tracks and events over a length of time. Controllers share clips, so a shared clip is const; add
/// run-time events to a copy (AnimatorOverrideController::AddClipEvent does that per model).
class AnimationClip
{
public:
    explicit AnimationClip(std::string name);

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// Seconds; unless set, the time of the last key or event.
    float GetLength() const { return length >= 0.0f ? length : autoLength; }
    /// A negative length goes back to the automatic one.
    void SetLength(float seconds) { length = seconds; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }

    void AddTrack(TransformTrack track);
    void AddTrack(FloatTrack track);
    const std::vector<TransformTrack>& GetTransformTracks() const { return transformTracks; }
    const std::vector<FloatTrack>& GetFloatTracks() const { return floatTracks; }

    /// Keeps events sorted by time; events at one time fire in the order they were added.
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& GetEvents() const { return events; }

private:
    std::string name;
    float length = -1.0f;
    float autoLength = 0.0f;
    bool loop = false;
    std::vector<TransformTrack> transformTracks;
    std::vector<FloatTrack> floatTracks;
    std::vector<AnimationEvent> events;
};

using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace engine
