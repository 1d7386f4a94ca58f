/*
 * Turns the JSON text of a level into a LevelFile. Load fetches the text and hands it to Parse,
 * which wraps the root object in a Reader and passes the sections on to the Read functions; these
 * fill one LevelFile through a reference. A Reader gives typed access to one JSON object and falls
 * back to a default where a member is missing or of the wrong type. An entry joins its list only
 * after its checks have passed, so the lists hold no half-read entries. Afterwards Group and
 * MissingGroupsFor answer from the stored markers, without the JSON.
 */
#include "game/battle/level/LevelFile.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/battle/BattleLayers.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <set>

namespace game {
namespace {

using Json = nlohmann::json;

// Reads the members of one object of the file, logging what it cannot use by file and object.
class Reader
{
public:
    // Keeps references to the file name and the JSON value, so both must outlive the Reader; only
    // the object's name is its own copy. Parse holds both for its whole call.
    Reader(const std::string& file, std::string object, const Json& json)
        : file(file), object(std::move(object)), json(json)
    {}

    // A finished line reads like "levels/x.json: light 2: unknown light type 'spot'; light
    // skipped".
    void Warn(const std::string& what) const { engine::Log::Error(file + ": " + object + ": " + what); }

    // Logs every member that is not in the list.
    void Known(std::initializer_list<const char*> names) const
    {
        // Keys are compared exactly and only logged. A misspelt "postion" therefore leaves the
        // position at its fallback, and this line is the only sign of it.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (std::none_of(names.begin(), names.end(), [&](const char* name) { return it.key() == name; }))
                Warn("unknown field '" + it.key() + "' skipped");
    }

    bool Has(const char* key) const { return json.contains(key); }

    // Empty for a missing member and for a malformed one, but only the second is logged. Callers
    // that cannot do without the vector, such as a ramp's ends, use this form.
    std::optional<engine::Vector3> Vector(const char* key) const
    {
        // Must come first: operator[] on a const Json may only be used with a key that exists.
        if (!json.contains(key)) return std::nullopt;
        std::optional<engine::Vector3> value = ToVector(json[key]);
        if (!value) Warn(std::string("'") + key + "' is not three numbers; skipped");
        return value;
    }
    engine::Vector3 Vector(const char* key, engine::Vector3 fallback) const { return Vector(key).value_or(fallback); }

    // Nothing is converted from text: a quoted "5" is logged and gives the fallback.
    float Number(const char* key, float fallback) const
    {
        if (!json.contains(key)) return fallback;
        if (!json[key].is_number()) {
            Warn(std::string("'") + key + "' is not a number; skipped");
            return fallback;
        }
        return json[key].get<float>();
    }

    std::string Text(const char* key, std::string fallback) const
    {
        if (!json.contains(key)) return fallback;
        if (!json[key].is_string()) {
            Warn(std::string("'") + key + "' is not a text; skipped");
            return fallback;
        }
        return json[key].get<std::string>();
    }

    bool Flag(const char* key, bool fallback) const
    {
        if (!json.contains(key)) return fallback;
        if (!json[key].is_boolean()) {
            Warn(std::string("'") + key + "' is not true or false; skipped");
            return fallback;
        }
        return json[key].get<bool>();
    }

    // The file gives three components and alpha is set to 1. The components are not limited to
    // 0..1.
    engine::Color Colour(const char* key, engine::Color fallback) const
    {
        std::optional<engine::Vector3> rgb = Vector(key);
        return rgb ? engine::Color{rgb->x, rgb->y, rgb->z, 1.0f} : fallback;
    }

    // The key must exist, so callers test it with Has before they ask.
    const Json& Raw(const char* key) const { return json[key]; }

    // Static and without a key, so that bare arrays such as mesh vertices and marker points pass
    // the same test as named members.
    static std::optional<engine::Vector3> ToVector(const Json& value)
    {
        if (!value.is_array() || value.size() != 3) return std::nullopt;
        for (const Json& part : value)
            if (!part.is_number()) return std::nullopt;
        const engine::Vector3 v{value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
        // A number such as 1e300 is valid JSON but too large for a float, so the test has to
        // follow the conversion.
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) return std::nullopt;
        return v;
    }

    const std::string& file;
    std::string object;
    const Json& json;
};

// Zero fails like a negative number: a size of (4, 0, 4) is refused.
bool Positive(engine::Vector3 v) { return v.x > 0.0f && v.y > 0.0f && v.z > 0.0f; }

std::optional<LevelFile::ShapeKind> ShapeKindOf(const std::string& name)
{
    if (name == "box") return LevelFile::ShapeKind::Box;
    if (name == "ramp") return LevelFile::ShapeKind::Ramp;
    if (name == "cylinder") return LevelFile::ShapeKind::Cylinder;
    if (name == "mesh") return LevelFile::ShapeKind::Mesh;
    return std::nullopt;
}

// Fills the shape as it goes, so after a false result it holds part of the data and must be
// dropped, as ReadShapes does.
bool ReadMesh(const Reader& in, LevelFile::Shape& shape)
{
    if (!in.Has("vertices") || !in.Raw("vertices").is_array() || !in.Has("triangles") ||
        !in.Raw("triangles").is_array()) {
        in.Warn("a mesh needs 'vertices' and 'triangles'; object skipped");
        return false;
    }
    // The vertices come first because the index check below needs their final number.
    for (const Json& vertex : in.Raw("vertices")) {
        std::optional<engine::Vector3> v = Reader::ToVector(vertex);
        if (!v) {
            in.Warn("a vertex is not three numbers; object skipped");
            return false;
        }
        shape.vertices.push_back(*v);
    }
    for (const Json& index : in.Raw("triangles")) {
        // Indices count from 0: with 4 vertices, 0 to 3 pass, while 4 or -1 drops the whole mesh.
        // An index written as 1.0 fails too, since it is not stored as an integer.
        if (!index.is_number_integer() || index.get<int>() < 0 || index.get<int>() >= int(shape.vertices.size())) {
            in.Warn("a triangle index is outside the vertex list; object skipped");
            return false;
        }
        shape.triangles.push_back(index.get<int>());
    }
    // Six indices make two triangles; seven leave one over, and the mesh is dropped.
    if (shape.triangles.empty() || shape.triangles.size() % 3 != 0) {
        in.Warn("'triangles' must hold three indices per triangle; object skipped");
        return false;
    }
    return true;
}

// False (logged) when the shape is broken and must be skipped.
bool ReadShape(const Reader& in, LevelFile::Shape& shape)
{
    in.Known({"name", "shape", "position", "rotation", "size", "from", "to", "width", "thickness", "radius", "height",
              "vertices", "triangles", "layer", "material", "nav", "visible"});
    // A missing shape means a box. A value that is not text is logged by Text and also read as a
    // box, so only an unrecognised name is refused.
    std::optional<LevelFile::ShapeKind> kind = ShapeKindOf(in.Text("shape", "box"));
    if (!kind) {
        in.Warn("unknown shape '" + in.Text("shape", "") + "'; object skipped");
        return false;
    }
    shape.kind = *kind;
    shape.position = in.Vector("position", {});
    shape.rotation = in.Vector("rotation", {});
    shape.material = in.Text("material", shape.material);
    shape.nav = in.Flag("nav", true);
    shape.visible = in.Flag("visible", true);
    // The default depends on the kind, which must be set by now: boxes go to "Cover", the other
    // kinds to "Floor".
    const std::string layer = in.Text("layer", shape.kind == LevelFile::ShapeKind::Box ? "Cover" : "Floor");
    shape.layer = BattleLayers::FromName(layer);
    // A negative number means the name is not known. The shape is kept on layer 0, since a wrong
    // layer does not spoil its geometry.
    if (shape.layer < 0) {
        in.Warn("unknown layer '" + layer + "'; put on Default");
        shape.layer = 0;
    }
    switch (shape.kind) {
    case LevelFile::ShapeKind::Box:
        shape.size = in.Vector("size", shape.size);
        if (!Positive(shape.size)) {
            in.Warn("a box needs a positive size; object skipped");
            return false;
        }
        return true;
    case LevelFile::ShapeKind::Ramp: {
        // The ends have no fallback, unlike width and thickness: a ramp that lacks either one is
        // refused.
        std::optional<engine::Vector3> from = in.Vector("from"), to = in.Vector("to");
        shape.width = in.Number("width", shape.width);
        shape.thickness = in.Number("thickness", shape.thickness);
        // Both ends are tested before they are dereferenced. Ends 0.005 apart fall below the 0.01
        // minimum and give the slab no usable direction.
        if (!from || !to || (*to - *from).Magnitude() < 0.01f || shape.width <= 0.0f || shape.thickness <= 0.0f) {
            in.Warn("a ramp needs distinct 'from' and 'to' and a positive width and thickness; object skipped");
            return false;
        }
        shape.from = *from;
        shape.to = *to;
        return true;
    }
    case LevelFile::ShapeKind::Cylinder:
        shape.radius = in.Number("radius", shape.radius);
        shape.height = in.Number("height", shape.height);
        if (shape.radius <= 0.0f || shape.height <= 0.0f) {
            in.Warn("a cylinder needs a positive radius and height; object skipped");
            return false;
        }
        return true;
    case LevelFile::ShapeKind::Mesh:
        return ReadMesh(in, shape);
    }
    // Every case above returns, so only a value outside the enum gets here.
    return false;
}

void ReadShapes(const std::string& file, const Json& list, LevelFile& level)
{
    if (!list.is_array()) {
        engine::Log::Error(file + ": 'geometry' is not a list; no geometry");
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& item = list[i];
        // The place in the list, counted from 0, names an entry that has no name of its own: the
        // third is "geometry 2". The name is looked up by hand because it must be ready before the
        // Reader is built.
        std::string name = "geometry " + std::to_string(i);
        if (item.is_object() && item.contains("name") && item["name"].is_string())
            name = item["name"].get<std::string>();
        if (!item.is_object()) {
            engine::Log::Error(file + ": " + name + ": not an object; skipped");
            continue;
        }
        LevelFile::Shape shape;
        shape.name = name;
        // A refused shape is dropped here with whatever it had read, and the loop goes on with the
        // next entry.
        if (ReadShape(Reader(file, name, item), shape)) level.shapes.push_back(std::move(shape));
    }
}

void ReadProbes(const std::string& file, const Json& list, LevelFile& level)
{
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
        if (!list[i].is_object()) continue;
        const Reader in(file, "probe " + std::to_string(i), list[i]);
        in.Known({"position", "size", "boxProjection", "blendDistance"});
        // Members that are missing keep the defaults of this fresh Probe: an empty object gives a
        // box of 40 by 20 by 40 around the origin.
        LevelFile::Probe probe;
        probe.position = in.Vector("position", {});
        probe.size = in.Vector("size", probe.size);
        probe.boxProjection = in.Flag("boxProjection", probe.boxProjection);
        probe.blendDistance = in.Number("blendDistance", probe.blendDistance);
        if (!Positive(probe.size)) {
            in.Warn("a probe needs a positive size; probe skipped");
            continue;
        }
        level.probes.push_back(probe);
    }
}

void ReadLights(const std::string& file, const Json& list, LevelFile& level)
{
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
        if (!list[i].is_object()) continue;
        const Reader in(file, "light " + std::to_string(i), list[i]);
        in.Known({"type", "position", "rotation", "color", "intensity", "range"});
        LevelFile::Light light;
        const std::string type = in.Text("type", "directional");
        if (type != "directional" && type != "point") {
            in.Warn("unknown light type '" + type + "'; light skipped");
            continue;
        }
        light.directional = type == "directional";
        light.position = in.Vector("position", {});
        // Replaces the zero rotation of a fresh Light, so an entry that gives no rotation still
        // gets a slanted one.
        light.rotation = in.Vector("rotation", {50.0f, -30.0f, 0.0f});
        light.color = in.Colour("color", light.color);
        light.intensity = in.Number("intensity", light.intensity);
        light.range = in.Number("range", light.range);
        level.lights.push_back(light);
    }
}

void ReadMarkers(const std::string& file, const Json& groups, LevelFile& level)
{
    if (!groups.is_object()) {
        engine::Log::Error(file + ": 'markers' is not an object; no markers");
        return;
    }
    // Must cover each group that NeedsOf can ask for. A group added only there would have its
    // points skipped here, and its mode's need could not be met.
    static const std::set<std::string> known{"Player",     "MultiMode/Team", "MultiMode/Enemy",
                                             "ZombieMode", "WayPoint",       "EquipPos"};
    for (auto it = groups.begin(); it != groups.end(); ++it) {
        if (!known.contains(it.key())) {
            engine::Log::Error(file + ": markers: unknown group '" + it.key() + "' skipped");
            continue;
        }
        // Creates the group even when its list turns out empty; Group then gives an empty list,
        // just as for an absent group.
        std::vector<engine::Vector3>& points = level.markers[it.key()];
        const Json& list = it.value();
        for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
            // A bad point is left out and the later ones move up, so the index in the log is the
            // place in the file, not in the stored group.
            if (std::optional<engine::Vector3> point = Reader::ToVector(list[i]))
                points.push_back(*point);
            else
                engine::Log::Error(file + ": " + it.key() + " " + std::to_string(i) +
                                   ": not three numbers; marker skipped");
        }
    }
}

void ReadTriggers(const std::string& file, const Json& list, LevelFile& level)
{
    for (std::size_t i = 0; list.is_array() && i < list.size(); ++i) {
        if (!list[i].is_object()) continue;
        const Reader in(file, "trigger " + std::to_string(i), list[i]);
        in.Known({"name", "kind", "position", "size"});
        LevelFile::Trigger trigger;
        // There is no default kind: an entry without one reaches the last branch with an empty
        // text and is skipped.
        const std::string kind = in.Text("kind", "");
        if (kind == "end")
            trigger.kind = LevelFile::TriggerKind::GameOver;
        else if (kind == "warn")
            trigger.kind = LevelFile::TriggerKind::Warning;
        else if (kind == "kill")
            trigger.kind = LevelFile::TriggerKind::Suicide;
        else {
            in.Warn("unknown trigger kind '" + kind + "'; trigger skipped");
            continue;
        }
        // An unnamed trigger is called after its kind, such as "kill volume".
        trigger.name = in.Text("name", kind + " volume");
        trigger.position = in.Vector("position", {});
        trigger.size = in.Vector("size", trigger.size);
        if (!Positive(trigger.size)) {
            in.Warn("a volume needs a positive size; trigger skipped");
            continue;
        }
        level.triggers.push_back(trigger);
    }
}

// Stores the circle only when it is large enough; otherwise level.circle stays empty and the level
// has none. A radius of 5 gives a diameter of 10 and passes, 4.9 gives 9.8 and does not.
void ReadCircle(const Reader& in, LevelFile& level)
{
    in.Known({"center", "radius"});
    LevelFile::Circle circle;
    circle.center = in.Vector("center", {});
    circle.radius = in.Number("radius", circle.radius);
    // The circle shrinks until its scale falls below 10, so a smaller one would never move.
    if (circle.radius * 2.0f < 10.0f) {
        in.Warn("a circle needs a radius of at least 5; circle skipped");
        return;
    }
    level.circle = circle;
}

// Only an object switches fog on. An empty one is enough and takes Fog's default colour and
// density; with no fog member level.fog stays empty.
void ReadEnvironment(const Reader& in, LevelFile& level)
{
    level.ambient = in.Colour("ambient", level.ambient);
    if (in.Has("fog") && in.Raw("fog").is_object()) {
        const Reader fog(in.file, "fog", in.Raw("fog"));
        fog.Known({"color", "density"});
        LevelFile::Fog value;
        value.color = fog.Colour("color", value.color);
        value.density = fog.Number("density", value.density);
        level.fog = value;
    }
}

// The smallest number of points a group must hold for a mode.
struct GroupNeed
{
    const char* group;
    std::size_t count;
};

// Starts from what every mode needs and adds the mode's own groups: CHICKEN_MODE ends with five
// needs, the three common ones plus "WayPoint" and "EquipPos". Modes not listed in the switch need
// just the common three.
std::vector<GroupNeed> NeedsOf(GameEnum mode)
{
    std::vector<GroupNeed> needs{{"Player", 1}, {"MultiMode/Team", 5}, {"MultiMode/Enemy", 5}};
    switch (mode) {
    case GameEnum::SINGLE_MODE:
        needs.push_back({"ZombieMode", 1});
        break;
    case GameEnum::ZOMBIE_MODE:
    case GameEnum::SURVIVAL_MODE:
    case GameEnum::SPDEFENCE_MODE:
        needs.push_back({"WayPoint", 1});
        break;
    case GameEnum::CHICKEN_MODE:
        needs.push_back({"WayPoint", 1});
        needs.push_back({"EquipPos", 1});
        break;
    default:
        break;
    }
    return needs;
}

}  // namespace

std::optional<LevelFile> LevelFile::Parse(const std::string& text, const std::string& fileName)
{
    // The last argument turns exceptions off, so broken text comes back as a discarded value,
    // which has to be checked before anything is read from it.
    const Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Error(fileName + ": not a JSON object; the level cannot be loaded");
        return std::nullopt;
    }
    LevelFile level;
    level.name = fileName;
    const Reader in(fileName, "level", json);
    in.Known(
        {"title", "ambient", "fog", "lights", "probes", "geometry", "markers", "playerPoint", "triggers", "circle"});
    level.title = in.Text("title", fileName);
    ReadEnvironment(in, level);
    // The document is const, so each section is looked up only after contains has confirmed it. An
    // absent section leaves its part of the level at the defaults.
    if (json.contains("geometry")) ReadShapes(fileName, json["geometry"], level);
    if (json.contains("lights")) ReadLights(fileName, json["lights"], level);
    if (json.contains("probes")) ReadProbes(fileName, json["probes"], level);
    if (json.contains("markers")) ReadMarkers(fileName, json["markers"], level);
    if (json.contains("triggers")) ReadTriggers(fileName, json["triggers"], level);
    level.playerPoint = in.Vector("playerPoint");
    if (json.contains("circle")) ReadCircle(Reader(fileName, "circle", json["circle"]), level);
    return level;
}

// Resources takes the path without an extension; ".json" is added only to the name used in the log
// and as the level's name. Empty when the asset is not found or Parse refuses its text.
std::optional<LevelFile> LevelFile::Load(const std::string& name)
{
    const std::string path = "levels/" + name;
    std::shared_ptr<engine::TextAsset> asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        engine::Log::Error("Level '" + path + "' not found");
        return std::nullopt;
    }
    return Parse(asset->GetText(), path + ".json");
}

// An absent group gives a shared empty list, so callers can loop or take the size without a test.
// The reference to a stored group is good only while the level lives and keeps that group.
const std::vector<engine::Vector3>& LevelFile::Group(const std::string& group) const
{
    static const std::vector<engine::Vector3> none;
    auto it = markers.find(group);
    return it == markers.end() ? none : it->second;
}

// Goes through Group, so an absent group counts as 0 points. With three team markers the entry
// reads "MultiMode/Team (3 of 5)".
std::vector<std::string> LevelFile::MissingGroupsFor(GameEnum mode) const
{
    std::vector<std::string> missing;
    for (const GroupNeed& need : NeedsOf(mode))
        if (Group(need.group).size() < need.count)
            missing.push_back(std::string(need.group) + " (" + std::to_string(Group(need.group).size()) + " of " +
                              std::to_string(need.count) + ")");
    return missing;
}

}  // namespace game
