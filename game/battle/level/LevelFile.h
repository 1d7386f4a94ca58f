#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector3.h"
#include "game/framework/data/GameEnum.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

// A battle level as its file in assets/levels/ describes it: static geometry with layer and material, lights,
// reflection probes and fog, the spawn markers, trigger volumes and the defence point. Parsing keeps what is sound and
// logs, by file and object, everything it skips.
class LevelFile
{
public:
    enum class ShapeKind
    {
        Box,
        Ramp,
        Cylinder,
        Mesh
    };

    struct Shape
    {
        std::string name;
        ShapeKind kind = ShapeKind::Box;
        engine::Vector3 position;
        engine::Vector3 rotation;  // Euler degrees
        engine::Vector3 size{1.0f, 1.0f, 1.0f};
        // Ramp: a slab whose top runs from `from` to `to`.
        engine::Vector3 from, to;
        float width = 2.0f;
        float thickness = 0.3f;
        // Cylinder.
        float radius = 0.5f;
        float height = 1.0f;
        // Mesh: local vertices, three indices per triangle, clockwise seen from the front.
        std::vector<engine::Vector3> vertices;
        std::vector<int> triangles;
        int layer = 0;
        std::string material = "concrete";
        bool nav = true;      // feeds the nav mesh
        bool visible = true;  // drawn (invisible walls are not)
    };

    struct Light
    {
        bool directional = true;
        engine::Vector3 position;
        engine::Vector3 rotation;
        engine::Color color = engine::Color::White();
        float intensity = 1.0f;
        float range = 10.0f;
    };

    // A reflection probe: shiny surfaces (guns, cars) inside its box reflect what it sees from its place.
    struct Probe
    {
        engine::Vector3 position;
        engine::Vector3 size{40.0f, 20.0f, 40.0f};
        bool boxProjection = false;  // reflections looked up where the view leaves the box (streets, rooms)
        float blendDistance = 1.0f;  // how far inside the box it fades into the next probe
    };

    enum class TriggerKind
    {
        GameOver,
        Warning,
        Suicide
    };

    struct Trigger
    {
        std::string name;
        TriggerKind kind = TriggerKind::Warning;
        engine::Vector3 position;
        engine::Vector3 size{1.0f, 1.0f, 1.0f};
    };

    struct Fog
    {
        engine::Color color{0.6f, 0.65f, 0.7f, 1.0f};
        float density = 0.01f;
    };

    std::string name;   // the file's name, for the log
    std::string title;  // the layout's name
    engine::Color ambient{0.35f, 0.35f, 0.38f, 1.0f};
    std::optional<Fog> fog;
    std::vector<Shape> shapes;
    std::vector<Light> lights;
    std::vector<Probe> probes;  // none: the builder places one over the whole level
    // Marker groups by name: "Player", "MultiMode/Team", "MultiMode/Enemy", "ZombieMode", "WayPoint", "EquipPos".
    std::map<std::string, std::vector<engine::Vector3>> markers;
    std::optional<engine::Vector3> playerPoint;  // what the defence's zombies walk to

    struct Circle
    {
        engine::Vector3 center;
        float radius = 50.0f;
    };
    std::optional<Circle> circle;  // the battle royale's circle at its widest
    std::vector<Trigger> triggers;

    // None when the text is not a JSON object; every other fault skips only the part it is in.
    static std::optional<LevelFile> Parse(const std::string& text, const std::string& fileName);
    // Reads assets/levels/<name>.json through the resource store.
    static std::optional<LevelFile> Load(const std::string& name);

    const std::vector<engine::Vector3>& Group(const std::string& group) const;
    // The marker groups a battle of the mode needs that are missing or short; empty when it can be played here.
    std::vector<std::string> MissingGroupsFor(GameEnum mode) const;
};

}  // namespace game
