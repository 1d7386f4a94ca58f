/*
 * Turns JSON text into animation clips and animator controllers, read from files below an assets
 * root or handed in directly. Loading goes through one cache per asset type that holds weak
 * pointers, so a file whose asset is still in use is not read again. Parsing passes a small reader
 * object down through the helpers; they log a problem with its place, then use a fallback or skip
 * the entry, so one bad entry does not cost the whole asset. A controller must be filled in the
 * order parameters, clips, layers, because states and transitions look up both earlier kinds while
 * they are read.
 */
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace engine {

namespace {

using nlohmann::json;

// Names the file and the place in it for every error line.
struct Reader
{
    // Goes into every error line; the loading functions pass the file path here, direct callers of
    // the parse functions pass any label.
    std::string source;
    // Clip paths inside a controller are resolved against this root, not against the controller's
    // own folder.
    std::filesystem::path assetsRoot;

    void Error(const std::string& where, const std::string& what) const
    {
        Log::Error("Animation file " + source + (where.empty() ? "" : ", " + where) + ": " + what);
    }

    // The getters share one rule: a missing key gives the fallback silently, while a key of the
    // wrong type, null included, logs an error and gives the fallback too. Callers make sure that
    // the value is an object before they ask.
    std::string Text(const json& object, const char* key, std::string fallback, const std::string& where) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (found->is_string()) return found->get<std::string>();
        Error(where, std::string("'") + key + "' must be text; using \"" + fallback + "\"");
        return fallback;
    }

    // Whole numbers pass as well, so 1 and 1.0 read the same.
    float Number(const json& object, const char* key, float fallback, const std::string& where) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (found->is_number()) return found->get<float>();
        Error(where, std::string("'") + key + "' must be a number; using " + std::to_string(fallback));
        return fallback;
    }

    bool Flag(const json& object, const char* key, bool fallback, const std::string& where) const
    {
        const auto found = object.find(key);
        if (found == object.end()) return fallback;
        if (found->is_boolean()) return found->get<bool>();
        Error(where, std::string("'") + key + "' must be true or false; using " + (fallback ? "true" : "false"));
        return fallback;
    }

    // An array member, or an empty one (with an error when present but not an array).
    const json& Array(const json& object, const char* key, const std::string& where) const
    {
        // The function returns a reference, so the empty list has to outlive the call; one static
        // list serves every caller. Any other result points into the document and lives only as
        // long as that does.
        static const json empty = json::array();
        const auto found = object.find(key);
        if (found == object.end()) return empty;
        if (found->is_array()) return *found;
        Error(where, std::string("'") + key + "' must be a list; ignored");
        return empty;
    }
};

// Gives a value only when the text parses and its root is an object, which lets the callers query
// keys without another check. Both failures are logged here, so callers just pass on the null.
std::optional<json> ParseJson(std::string_view text, const Reader& reader)
{
    try {
        // The last two arguments make a syntax error throw, which the handler below turns into a
        // log line, and let the files contain comments.
        json document = json::parse(text.begin(), text.end(), nullptr, true, true);
        if (document.is_object()) return document;
        reader.Error("", "the document is not an object");
    } catch (const json::parse_error& error) {
        reader.Error("", std::string("does not parse (") + error.what() + ")");
    }
    return std::nullopt;
}

// Gives nothing only when the file cannot be opened. An empty file comes back as empty text and is
// reported later, as JSON that does not parse.
std::optional<std::string> ReadFile(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path AssetFile(const std::filesystem::path& root, std::string_view path, std::string_view extension)
{
    std::string name(path);
    // The extension is optional in asset paths: a path with it and the same path without it lead
    // to the same file, and so to the same cache entry.
    if (!name.ends_with(extension)) name += extension;
    return root / name;
}

// ---- clips

std::optional<Interpolation> ToInterpolation(std::string_view text)
{
    if (text == "linear") return Interpolation::Linear;
    if (text == "step") return Interpolation::Step;
    if (text == "smooth") return Interpolation::Smooth;
    return std::nullopt;
}

// Used for a clip with linear as the fallback, then for each of its tracks with the clip's mode as
// the fallback. An unknown word is logged and falls back in the same way.
Interpolation ReadInterpolation(const json& object, Interpolation fallback, const Reader& reader,
                                const std::string& where)
{
    const std::string text = reader.Text(object, "interpolation", "", where);
    if (text.empty()) return fallback;
    if (const auto mode = ToInterpolation(text)) return *mode;
    reader.Error(where, "unknown interpolation \"" + text + "\" (linear, step or smooth)");
    return fallback;
}

// [time, v] or [time, x, y, z]; none, with an error, for anything else.
std::optional<std::vector<float>> ReadKey(const json& key, std::size_t values, const Reader& reader,
                                          const std::string& where)
{
    // The array test has to be there as well as the size test, since a JSON object with two
    // members also has size 2. With one value per key, [0.5, 2] fits; with three, [0.5, 1, 0, 0]
    // does.
    const bool fits = key.is_array() && key.size() == values + 1 &&
                      std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); });
    if (!fits) {
        reader.Error(where, "a key must be [time" + std::string(values == 1 ? ", value]" : ", x, y, z]") + "; got " +
                                key.dump() + ", skipped");
        return std::nullopt;
    }
    std::vector<float> numbers;
    for (const json& v : key)
        numbers.push_back(v.get<float>());
    return numbers;
}

// Builds the curve of a float track. Smooth passes only times and values and leaves the tangents
// to the curve; linear and step set the tangents between neighbouring keys here.
AnimationCurve FloatCurve(std::vector<Keyframe> keys, Interpolation interpolation)
{
    // The slopes below are taken between neighbours, so the keys must be in time order first; the
    // file may list them in any order.
    std::sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (interpolation == Interpolation::Smooth) {
        AnimationCurve curve;
        for (const Keyframe& key : keys)
            curve.AddKey(key.time, key.value);
        return curve;
    }
    // Written as i + 1 < size because size - 1 would wrap around for an empty list. The first
    // key's in tangent and the last key's out tangent are not touched.
    for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
        const float span = keys[i + 1].time - keys[i].time;
        // Keys (0, 1) and (0.5, 3) give a span of 0.5 and a slope of 4, stored on both facing
        // sides. Two keys at the same time get slope 0 instead of a division by zero.
        const float slope = span > 0.0f ? (keys[i + 1].value - keys[i].value) / span : 0.0f;
        // Step replaces only the out tangent, with infinity; the next key's in tangent still
        // receives the slope.
        keys[i].outTangent = interpolation == Interpolation::Step ? std::numeric_limits<float>::infinity() : slope;
        keys[i + 1].inTangent = slope;
    }
    AnimationCurve curve;
    for (const Keyframe& key : keys)
        curve.AddKey(key);
    return curve;
}

std::optional<TransformProperty> ToTransformProperty(std::string_view text)
{
    if (text == "position") return TransformProperty::Position;
    if (text == "rotation") return TransformProperty::Rotation;
    if (text == "scale") return TransformProperty::Scale;
    return std::nullopt;
}

// A track that names a component becomes a float track on that component's property; without one,
// the property must be one of the three transform properties. A malformed key is dropped on its
// own and the track keeps the others, even if none remain.
void ReadTrack(const json& track, AnimationClip& clip, Interpolation defaultInterpolation, const Reader& reader,
               const std::string& clipWhere)
{
    if (!track.is_object()) {
        reader.Error(clipWhere, "a track must be an object; skipped");
        return;
    }
    const std::string path = reader.Text(track, "path", "", clipWhere);
    const std::string property = reader.Text(track, "property", "", clipWhere);
    const std::string component = reader.Text(track, "component", "", clipWhere);
    const std::string where =
        clipWhere + ", track '" + path + "' " + (component.empty() ? "" : component + ".") + property;
    const Interpolation interpolation = ReadInterpolation(track, defaultInterpolation, reader, where);
    const json& keys = reader.Array(track, "keys", where);

    if (!component.empty()) {
        if (property.empty()) {
            reader.Error(where, "a component track needs a 'property'; skipped");
            return;
        }
        std::vector<Keyframe> frames;
        for (const json& key : keys)
            if (const auto numbers = ReadKey(key, 1, reader, where)) frames.emplace_back((*numbers)[0], (*numbers)[1]);
        clip.AddTrack(FloatTrack(path, component, property, FloatCurve(std::move(frames), interpolation)));
        return;
    }
    const auto transformProperty = ToTransformProperty(property);
    if (!transformProperty) {
        reader.Error(where, "'property' must be position, rotation or scale (or give a 'component'); skipped");
        return;
    }
    // Position, rotation and scale all take three numbers after the time, so a rotation key is not
    // written as the four parts of a quaternion.
    std::vector<Vector3Key> frames;
    for (const json& key : keys)
        if (const auto n = ReadKey(key, 3, reader, where))
            frames.push_back({(*n)[0], Vector3((*n)[1], (*n)[2], (*n)[3])});
    clip.AddTrack(TransformTrack(path, *transformProperty, std::move(frames), interpolation));
}

// Adds one event to the clip, or none if it names no function. The time defaults to 0.
void ReadEvent(const json& event, AnimationClip& clip, const Reader& reader, const std::string& clipWhere)
{
    if (!event.is_object()) {
        reader.Error(clipWhere, "an event must be an object; skipped");
        return;
    }
    AnimationEvent made;
    made.functionName = reader.Text(event, "function", "", clipWhere);
    const std::string where = clipWhere + ", event " + made.functionName;
    if (made.functionName.empty()) {
        reader.Error(where, "an event needs a 'function'; skipped");
        return;
    }
    made.time = reader.Number(event, "time", 0.0f, where);
    // The three kinds are tried in the order int, float, string, and each one found overwrites the
    // one before: with "int": 1 and "string": "a", the text stays. An argument of the wrong type,
    // such as "int": 2.5, is passed over without an error, and an event without any argument is
    // valid.
    int arguments = 0;
    if (const auto found = event.find("int"); found != event.end() && found->is_number_integer()) {
        made.argument = found->get<int>();
        ++arguments;
    }
    if (const auto found = event.find("float"); found != event.end() && found->is_number()) {
        made.argument = found->get<float>();
        ++arguments;
    }
    if (const auto found = event.find("string"); found != event.end() && found->is_string()) {
        made.argument = found->get<std::string>();
        ++arguments;
    }
    if (arguments > 1) reader.Error(where, "an event takes one argument (int, float or string); the last one is kept");
    clip.AddEvent(std::move(made));
}

// Shared by clip files and by clips written inline in a controller. Returns null only for a clip
// without a name, since controllers find their clips by name.
std::shared_ptr<AnimationClip> ReadClip(const json& document, const Reader& reader)
{
    const std::string name = reader.Text(document, "name", "", "");
    if (name.empty()) {
        reader.Error("", "a clip needs a 'name'; skipped");
        return nullptr;
    }
    const std::string where = "clip " + name;
    auto clip = std::make_shared<AnimationClip>(name);
    clip->SetLooping(reader.Flag(document, "loop", false, where));
    const Interpolation interpolation = ReadInterpolation(document, Interpolation::Linear, reader, where);
    for (const json& track : reader.Array(document, "tracks", where))
        ReadTrack(track, *clip, interpolation, reader, where);
    for (const json& event : reader.Array(document, "events", where))
        ReadEvent(event, *clip, reader, where);
    // A length of 0 is accepted. Something that is not a number logs twice: Number reports it and
    // returns -1, which then fails the test for negative values, and the clip's length is not set
    // here.
    if (document.contains("length")) {
        const float length = reader.Number(document, "length", -1.0f, where);
        if (length >= 0.0f)
            clip->SetLength(length);
        else
            reader.Error(where, "'length' must not be negative; using the last key's time");
    }
    return clip;
}

// ---- controllers

std::optional<AnimatorParameterType> ToParameterType(std::string_view text)
{
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "bool") return AnimatorParameterType::Bool;
    if (text == "trigger") return AnimatorParameterType::Trigger;
    return std::nullopt;
}

// Parameters are referred to by index from conditions and states, so a skipped entry must not be
// added halfway: everything is checked before the one AddParameter call at the end. Of two
// parameters with the same name, the first one stays.
void ReadParameter(const json& entry, AnimatorController& controller, const Reader& reader)
{
    if (!entry.is_object()) {
        reader.Error("parameters", "a parameter must be an object; skipped");
        return;
    }
    AnimatorParameter parameter;
    parameter.name = reader.Text(entry, "name", "", "parameters");
    const std::string where = "parameter " + parameter.name;
    if (parameter.name.empty() || controller.FindParameter(parameter.name) >= 0) {
        reader.Error(where, parameter.name.empty() ? "a parameter needs a 'name'; skipped"
                                                   : "a second parameter of this name; skipped");
        return;
    }
    // A parameter without a type is a float, but an unknown type drops the parameter instead of
    // guessing.
    const std::string typeText = reader.Text(entry, "type", "float", where);
    const auto type = ToParameterType(typeText);
    if (!type) {
        reader.Error(where, "unknown type \"" + typeText + "\" (float, int, bool or trigger); skipped");
        return;
    }
    parameter.type = *type;
    switch (parameter.type) {
    case AnimatorParameterType::Float:
        parameter.defaultFloat = reader.Number(entry, "default", 0.0f, where);
        break;
    case AnimatorParameterType::Int:
        // Read as a float and rounded to the nearest whole number, halves away from zero: 1.5
        // becomes 2.
        parameter.defaultInt = int(std::lround(reader.Number(entry, "default", 0.0f, where)));
        break;
    case AnimatorParameterType::Bool:
    case AnimatorParameterType::Trigger:
        parameter.defaultBool = reader.Flag(entry, "default", false, where);
        break;
    }
    controller.AddParameter(std::move(parameter));
}

// Strips spaces only, not tabs or line breaks. The result views the caller's text, so it must not
// outlive it.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// "Aim", "!Aim", "MoveSpeed > 0.1", "state == 2", "state != 2", "Count < 3".
std::optional<AnimatorCondition> ParseCondition(std::string_view text, const AnimatorController& controller,
                                                const Reader& reader, const std::string& where)
{
    // Every failure goes through here and returns nothing, which makes ReadTransition drop the
    // whole transition.
    auto fail = [&](const std::string& why) {
        reader.Error(where, "condition \"" + std::string(text) + "\" " + why + "; the transition is skipped");
        return std::nullopt;
    };
    struct Operator
    {
        std::string_view symbol;
        ConditionMode mode;
    };
    // Each symbol is searched for in this order and the first one present decides. There is no >=
    // or <=: "Count >= 3" matches ">" and leaves "= 3", which is not a number, so the condition is
    // refused.
    static constexpr Operator operators[] = {{"==", ConditionMode::Equals},
                                             {"!=", ConditionMode::NotEqual},
                                             {">", ConditionMode::Greater},
                                             {"<", ConditionMode::Less}};
    AnimatorCondition condition;
    std::string_view name = Trim(text);
    std::optional<float> threshold;
    for (const Operator& op : operators) {
        // For "MoveSpeed > 0.1" the first two symbols are absent and ">" is found at 10; the rest
        // trims to 0.1 and the name to MoveSpeed.
        const std::size_t at = name.find(op.symbol);
        if (at == std::string_view::npos) continue;
        const std::string_view number = Trim(name.substr(at + op.symbol.size()));
        float value = 0.0f;
        const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
        // The number must use up all the remaining text, so "2x" is refused and not read as 2.
        if (error != std::errc() || end != number.data() + number.size() || number.empty())
            return fail("needs a number after " + std::string(op.symbol));
        condition.mode = op.mode;
        threshold = value;
        name = Trim(name.substr(0, at));
        break;
    }
    // Without a comparison the text is a flag test. The '!' is looked at only here, after the
    // comparisons have been ruled out, so it is not confused with "!=".
    if (!threshold) {
        condition.mode = ConditionMode::If;
        if (name.starts_with('!')) {
            condition.mode = ConditionMode::IfNot;
            name = Trim(name.substr(1));
        }
    }
    condition.parameter = controller.FindParameter(name);
    if (condition.parameter < 0) return fail("names no parameter");
    condition.threshold = threshold.value_or(0.0f);
    const AnimatorParameterType type = controller.GetParameters()[std::size_t(condition.parameter)].type;
    const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    // A flag must come without a threshold and a number with one, so both sides have to agree.
    // "Aim" on a bool passes (true, true), "Aim > 1" on it fails (true, false), and a bare "Count"
    // on an int fails (false, true).
    if (isFlag != !threshold) return fail(isFlag ? "compares a bool or trigger" : "needs a comparison");
    if (condition.mode == ConditionMode::IfNot && type == AnimatorParameterType::Trigger)
        return fail("tests a trigger for not being set");
    if (type == AnimatorParameterType::Float &&
        (condition.mode == ConditionMode::Equals || condition.mode == ConditionMode::NotEqual))
        return fail("compares a float for equality (use > or <)");
    return condition;
}

std::optional<InterruptionSource> ToInterruption(std::string_view text)
{
    if (text == "none") return InterruptionSource::None;
    if (text == "source") return InterruptionSource::Source;
    if (text == "destination") return InterruptionSource::Destination;
    if (text == "sourceThenDestination") return InterruptionSource::SourceThenDestination;
    if (text == "destinationThenSource") return InterruptionSource::DestinationThenSource;
    return std::nullopt;
}

// Builds one transition or drops it whole. The map must already hold every state of the layer, as
// the destination is stored as an index into the layer's states.
std::optional<AnimatorTransition> ReadTransition(const json& entry, const AnimatorController& controller,
                                                 const std::map<std::string, int, std::less<>>& states,
                                                 const Reader& reader, const std::string& from)
{
    if (!entry.is_object()) {
        reader.Error(from, "a transition must be an object; skipped");
        return std::nullopt;
    }
    const std::string to = reader.Text(entry, "to", "", from);
    const std::string where = from + ", transition to " + to;
    const auto destination = states.find(to);
    if (destination == states.end()) {
        reader.Error(where, "names no state of the layer; skipped");
        return std::nullopt;
    }
    AnimatorTransition transition;
    transition.destination = destination->second;
    for (const json& when : reader.Array(entry, "when", where)) {
        if (!when.is_string()) {
            reader.Error(where, "a condition must be text; the transition is skipped");
            return std::nullopt;
        }
        // The temporary string may die after this line: the condition keeps a parameter index, a
        // mode and a number, no view of the text.
        const auto condition = ParseCondition(when.get<std::string>(), controller, reader, where);
        // One bad condition discards the transition, because keeping the others would leave a
        // transition that tests less than the file asks for.
        if (!condition) return std::nullopt;
        transition.conditions.push_back(*condition);
    }
    // The presence of the key switches the exit time on, whatever its value. If the value is not a
    // number, the error is logged and 1 is used, still switched on.
    transition.hasExitTime = entry.contains("exitTime");
    transition.exitTime = reader.Number(entry, "exitTime", 1.0f, where);
    // A "when" that is an empty list, or not a list at all, also arrives here without conditions.
    if (transition.conditions.empty() && !transition.hasExitTime) {
        reader.Error(where, "has neither conditions nor an exit time, so it would fire at once; skipped");
        return std::nullopt;
    }
    // A negative duration is raised to 0.
    transition.duration = std::max(0.0f, reader.Number(entry, "duration", 0.0f, where));
    transition.hasFixedDuration = reader.Flag(entry, "fixedDuration", true, where);
    transition.offset = reader.Number(entry, "offset", 0.0f, where);
    transition.canTransitionToSelf = reader.Flag(entry, "canTransitionToSelf", false, where);
    const std::string interruption = reader.Text(entry, "interruption", "none", where);
    if (const auto source = ToInterruption(interruption))
        transition.interruption = *source;
    else
        reader.Error(where, "unknown interruption \"" + interruption + "\"; using none");
    return transition;
}

// A float parameter by the name under `key`, or -1.
int ReadFloatParameter(const json& entry, const char* key, const AnimatorController& controller, const Reader& reader,
                       const std::string& where)
{
    // A missing name is fine and silently gives -1; a name that is unknown or belongs to another
    // type also gives -1, but with an error.
    const std::string name = reader.Text(entry, key, "", where);
    if (name.empty()) return -1;
    const int index = controller.FindParameter(name);
    if (index >= 0 && controller.GetParameters()[std::size_t(index)].type == AnimatorParameterType::Float) return index;
    reader.Error(where, std::string("'") + key + "' names no float parameter \"" + name + "\"; ignored");
    return -1;
}

// Fills in the single clip and the optional blend. Both look clips up in the controller, so its
// clips must have been added before. An unknown single clip is reported but its name stays in the
// state, whereas an unknown blend clip is left out of the list.
void ReadStateMotion(const json& entry, AnimatorState& state, const AnimatorController& controller,
                     const Reader& reader, const std::string& where)
{
    state.clip = reader.Text(entry, "clip", "", where);
    if (!state.clip.empty() && !controller.ResolveClip(state.clip))
        reader.Error(where, "names no clip \"" + state.clip + "\" of the controller; it plays nothing");
    const auto blend = entry.find("blend");
    if (blend == entry.end()) return;
    if (!blend->is_object()) {
        reader.Error(where, "'blend' must be an object; ignored");
        return;
    }
    state.blendParameter = ReadFloatParameter(*blend, "parameter", controller, reader, where);
    for (const json& motion : reader.Array(*blend, "motions", where)) {
        if (!motion.is_object()) continue;
        BlendMotion made{reader.Text(motion, "clip", "", where), reader.Number(motion, "threshold", 0.0f, where)};
        if (!controller.ResolveClip(made.clip)) {
            reader.Error(where, "blend names no clip \"" + made.clip + "\" of the controller; skipped");
            continue;
        }
        state.blend.push_back(std::move(made));
    }
    // The blend list leaves here in ascending threshold order: 1, 0, 0.5 becomes 0, 0.5, 1. The
    // stable sort keeps motions with equal thresholds in file order.
    std::stable_sort(state.blend.begin(), state.blend.end(),
                     [](const BlendMotion& a, const BlendMotion& b) { return a.threshold < b.threshold; });
}

AnimatorState ReadState(const json& entry, const AnimatorController& controller, const Reader& reader,
                        const std::string& where)
{
    AnimatorState state;
    state.name = reader.Text(entry, "name", "", where);
    state.tag = reader.Text(entry, "tag", "", where);
    ReadStateMotion(entry, state, controller, reader, where);
    state.speed = reader.Number(entry, "speed", 1.0f, where);
    state.speedParameter = ReadFloatParameter(entry, "speedParameter", controller, reader, where);
    // Three cases are kept apart: 1 and 0 are written only when the file has the key, otherwise
    // the field keeps its initial value. A plain bool could not tell "false" from "not given".
    if (entry.contains("loop")) state.loop = reader.Flag(entry, "loop", false, where) ? 1 : 0;
    return state;
}

std::optional<LayerBlending> ToBlending(std::string_view text)
{
    if (text == "override") return LayerBlending::Override;
    if (text == "additive") return LayerBlending::Additive;
    return std::nullopt;
}

// Reads one layer completely and hands it to the controller as the last step, so the controller
// does not see a half-read layer.
void ReadLayer(const json& entry, AnimatorController& controller, const Reader& reader)
{
    if (!entry.is_object()) {
        reader.Error("layers", "a layer must be an object; skipped");
        return;
    }
    AnimatorLayer layer;
    // An unnamed layer is numbered by the layers already added, starting at "Layer 0"; entries
    // that were skipped do not count.
    layer.name = reader.Text(entry, "name", "Layer " + std::to_string(controller.GetLayers().size()), "layers");
    const std::string where = "layer " + layer.name;
    layer.weight = std::clamp(reader.Number(entry, "weight", 1.0f, where), 0.0f, 1.0f);
    const std::string blending = reader.Text(entry, "blending", "override", where);
    if (const auto mode = ToBlending(blending))
        layer.blending = *mode;
    else
        reader.Error(where, "unknown blending \"" + blending + "\"; using override");
    for (const json& path : reader.Array(entry, "mask", where))
        if (path.is_string()) layer.mask.push_back(path.get<std::string>());

    // States first, so that transitions may name any state of the layer.
    std::map<std::string, int, std::less<>> indexes;
    // Runs parallel to layer.states: entry i is the JSON that state i came from. States that are
    // skipped enter neither list, so positions in the file cannot be used instead. The pointers
    // lead into the document, which outlives this function.
    std::vector<const json*> stateEntries;
    for (const json& stateEntry : reader.Array(entry, "states", where)) {
        if (!stateEntry.is_object()) continue;
        AnimatorState state = ReadState(stateEntry, controller, reader, where);
        if (state.name.empty() || indexes.contains(state.name)) {
            reader.Error(where, state.name.empty() ? "a state needs a 'name'; skipped"
                                                   : "a second state named " + state.name + "; skipped");
            continue;
        }
        // The size before the push is the new state's index. The name has to be copied into the
        // map before the state is moved away on the next line.
        indexes.emplace(state.name, int(layer.states.size()));
        layer.states.push_back(std::move(state));
        stateEntries.push_back(&stateEntry);
    }
    for (std::size_t i = 0; i < layer.states.size(); ++i) {
        const std::string from = where + ", state " + layer.states[i].name;
        for (const json& transition : reader.Array(*stateEntries[i], "transitions", from))
            if (auto made = ReadTransition(transition, controller, indexes, reader, from))
                layer.states[i].transitions.push_back(std::move(*made));
    }
    for (const json& transition : reader.Array(entry, "anyState", where))
        if (auto made = ReadTransition(transition, controller, indexes, reader, where + ", any state"))
            layer.anyStateTransitions.push_back(std::move(*made));

    // A default that names no state is reported and leaves the layer's initial default index as it
    // is; so does leaving it out, but silently.
    const std::string defaultState = reader.Text(entry, "default", "", where);
    if (const auto found = indexes.find(defaultState); found != indexes.end())
        layer.defaultState = found->second;
    else if (!defaultState.empty())
        reader.Error(where, "default state " + defaultState + " does not exist; using the first state");
    if (layer.states.empty()) reader.Error(where, "has no states; it plays nothing");
    controller.AddLayer(std::move(layer));
}

// A text entry loads a clip file through the shared cache, while an object is parsed in place and
// belongs to this controller's own document.
void ReadControllerClips(const json& document, AnimatorController& controller, const Reader& reader)
{
    for (const json& entry : reader.Array(document, "clips", "clips")) {
        AnimationClipPtr clip;
        if (entry.is_string())
            clip = AnimatorAssets::LoadClip(reader.assetsRoot, entry.get<std::string>());
        else if (entry.is_object())
            clip = ReadClip(entry, reader);
        else
            reader.Error("clips", "a clip must be a path or an object; skipped");
        // The reason has already been logged, by the loader, by ReadClip or by the branch above.
        if (!clip) continue;
        // States and blends find clips by name, so names must be unique within a controller; the
        // first clip keeps the name.
        if (controller.ResolveClip(clip->GetName())) {
            reader.Error("clips", "a second clip named " + clip->GetName() + "; skipped");
            continue;
        }
        controller.AddClip(std::move(clip));
    }
}

// Loaded assets by file, shared while anyone holds them.
template <class T>
std::map<std::filesystem::path, std::weak_ptr<const T>>& Cache()
{
    // Each asset type gets its own map. The weak pointers keep nothing alive: once the last holder
    // lets go, the next load reads the file again and overwrites the entry.
    static std::map<std::filesystem::path, std::weak_ptr<const T>> cache;
    return cache;
}

// Returns the live asset for the file, or reads and parses it. While someone holds the asset,
// changes to the file on disk are not picked up.
template <class T, class Parse>
std::shared_ptr<const T> LoadCached(const std::filesystem::path& file, const char* kind, Parse parse)
{
    auto& cache = Cache<T>();
    // Normalising makes spellings such as a/./b and a/b share one entry. It works on the text of
    // the path only and does not touch the disk.
    const std::filesystem::path key = file.lexically_normal();
    if (const auto found = cache.find(key); found != cache.end())
        if (auto alive = found->second.lock()) return alive;
    const auto text = ReadFile(file);
    if (!text) {
        Log::Error(std::string("No animation ") + kind + " file " + file.string() + "; nothing is played from it.");
        return nullptr;
    }
    // Parsing a controller may come back into this function for its clips. Those use the other
    // type's map, and the lookup above is not used again afterwards.
    std::shared_ptr<const T> loaded = parse(*text, file.string());
    // Failures are not remembered, so the next request tries the file again and logs again.
    if (loaded) cache[key] = loaded;
    return loaded;
}

}  // namespace

// The lambda passes the assets root on to the parser, which needs it for the clip files that the
// controller names. It is captured by reference, which holds because the parse runs before this
// call returns.
std::shared_ptr<const AnimatorController> AnimatorAssets::LoadController(const std::filesystem::path& assetsRoot,
                                                                         std::string_view path)
{
    return LoadCached<AnimatorController>(
        AssetFile(assetsRoot, path, ControllerExtension), "controller",
        [&](std::string_view text, const std::string& source) { return ParseController(text, source, assetsRoot); });
}

AnimationClipPtr AnimatorAssets::LoadClip(const std::filesystem::path& assetsRoot, std::string_view path)
{
    return LoadCached<AnimationClip>(
        AssetFile(assetsRoot, path, ClipExtension), "clip",
        [](std::string_view text, const std::string& source) { return ParseClip(text, source); });
}

// Does not use the controller cache: each call builds a new controller. Clip files it names still
// come from the clip cache. Returns null only if the text is not a JSON object; a controller
// without layers is reported but returned.
std::shared_ptr<AnimatorController> AnimatorAssets::ParseController(std::string_view text, std::string_view source,
                                                                    const std::filesystem::path& assetsRoot)
{
    const Reader reader{std::string(source), assetsRoot};
    const auto document = ParseJson(text, reader);
    if (!document) return nullptr;
    auto controller = std::make_shared<AnimatorController>();
    // Without a name the source supplies it, with up to two extensions removed: both
    // units/hero.a.json and units/hero.json give hero.
    controller->SetName(reader.Text(*document, "name", std::filesystem::path(source).stem().stem().string(), ""));
    for (const json& entry : reader.Array(*document, "parameters", "parameters"))
        ReadParameter(entry, *controller, reader);
    ReadControllerClips(*document, *controller, reader);
    for (const json& entry : reader.Array(*document, "layers", "layers"))
        ReadLayer(entry, *controller, reader);
    if (controller->GetLayers().empty()) reader.Error("", "has no layers; it plays nothing");
    return controller;
}

std::shared_ptr<AnimationClip> AnimatorAssets::ParseClip(std::string_view text, std::string_view source)
{
    // The assets root stays empty because a clip refers to no other files.
    const Reader reader{std::string(source), {}};
    const auto document = ParseJson(text, reader);
    if (!document) return nullptr;
    return ReadClip(*document, reader);
}

}  // namespace engine
