/*
 * Turns a parsed LevelFile into live scene objects. Build sets up the layers and navigation, then
 * makes the geometry, lights and probes under one "Level" root, while the player, spawner, point
 * groups, triggers and circle become roots of their own. Positions from the file are written as
 * world positions. A single Palette lives through one Build call, so shapes naming the same
 * material share it. The returned Built holds the objects the caller goes on with, and its circle
 * is filled in only when the level has one.
 */
#include "game/battle/level/LevelBuilder.h"

#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "game/battle/level/CircleWall.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameOverTrigger.h"
#include "game/battle/Suicide.h"
#include "game/battle/WarningTrigger.h"

#include <map>
#include <memory>

namespace game {
namespace {

using engine::SceneObject;
using engine::Vector3;

// Passing false keeps the new object's local pose instead of its world pose, so a child starts at
// its parent's origin and takes on the parent's turn and scale. The circle's rim relies on this.
SceneObject* Child(SceneObject& parent, const std::string& name)
{
    SceneObject* child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    return child;
}

// One shared material per palette name for the whole level.
class Palette
{
public:
    std::shared_ptr<engine::Material> Get(const std::string& name)
    {
        // Indexing inserts an empty entry for a new name, and the reference lets the branch below
        // fill it in place. Since the material is shared, changing it later recolours every shape
        // that uses the name.
        std::shared_ptr<engine::Material>& material = materials[name];
        if (!material) {
            material = std::make_shared<engine::Material>("Standard");
            material->SetName(name);
            material->SetColor("_Color", LevelBuilder::PaletteColour(name));
        }
        return material;
    }

private:
    std::map<std::string, std::shared_ptr<engine::Material>> materials;
};

std::shared_ptr<engine::Mesh> MakeMesh(const LevelFile::Shape& shape)
{
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName(shape.name);
    mesh->SetVertices(shape.vertices);
    std::vector<std::uint32_t> indices(shape.triangles.begin(), shape.triangles.end());
    mesh->SetTriangles(std::move(indices));
    // Normals and bounds are worked out from the vertices and triangles, so both must be set
    // before these two calls.
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<const engine::CollisionMesh> CollisionOf(const engine::Mesh& mesh)
{
    auto collision = std::make_shared<engine::CollisionMesh>();
    collision->vertices = mesh.GetVertices();
    for (std::uint32_t index : mesh.GetTriangles())
        collision->triangles.push_back(int(index));
    return collision;
}

// Gives an object its drawn mesh, a collider of the same geometry and, if `nav` is set, a
// navigation source. Nothing is drawn until BuildShape adds a renderer. The collision mesh is a
// separate copy, made anew for each object even when the drawn mesh is shared.
void AddMeshParts(SceneObject& object, const std::shared_ptr<engine::Mesh>& mesh, bool convex, bool nav)
{
    object.AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
    auto* collider = object.AddComponent<engine::MeshCollider>();
    collider->sharedMesh = CollisionOf(*mesh);
    collider->convex = convex;
    if (!nav) return;
    auto* source = object.AddComponent<engine::NavMeshSource>();
    source->shape = engine::NavMeshSource::Shape::Mesh;
    source->vertices = mesh->GetVertices();
    source->indices = collider->sharedMesh->triangles;
}

// A unit cube scaled to the size: the shape of boxes and ramps.
void AddBoxParts(SceneObject& object, bool nav)
{
    // Neither the collider nor the navigation source is given a size here: both rely on the
    // object's scale, which BuildShape sets before calling.
    object.AddComponent<engine::MeshFilter>()->sharedMesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Cube);
    object.AddComponent<engine::BoxCollider>();
    if (nav) object.AddComponent<engine::NavMeshSource>();
}

// Lays a slab from one end of the ramp to the other, its z axis along the run. From (0, 0, 0) to
// (0, 3, 4) with width 2 and thickness 0.2, the run is 5 long and the slab's up is (0, 0.8, -0.6),
// so the centre is (0, 1.42, 2.06) and the scale (2, 0.2, 5). The two ends must differ, or there
// is no direction to look along.
void PlaceRamp(engine::Transform& transform, const LevelFile::Shape& shape)
{
    const Vector3 run = shape.to - shape.from;
    const engine::Quaternion rotation = engine::Quaternion::LookRotation(run);
    // The top face runs through both ends; the slab hangs below it.
    const Vector3 centre = (shape.from + shape.to) * 0.5f - (rotation * Vector3::Up()) * (shape.thickness * 0.5f);
    transform.SetPositionAndRotation(centre, rotation);
    transform.SetLocalScale({shape.width, shape.thickness, run.Magnitude()});
}

// Creates one object per shape. Each kind reads its own fields: boxes use `size`, ramps the two
// ends, width and thickness, cylinders radius and height, and meshes their vertices at unchanged
// scale.
void BuildShape(SceneObject& parent, const LevelFile::Shape& shape, Palette& palette)
{
    SceneObject* object = Child(parent, shape.name);
    object->SetLayer(shape.layer);
    engine::Transform& transform = *object->GetTransform();
    switch (shape.kind) {
    case LevelFile::ShapeKind::Box:
        transform.SetPositionAndRotation(shape.position, engine::Quaternion::Euler(shape.rotation));
        transform.SetLocalScale(shape.size);
        AddBoxParts(*object, shape.nav);
        break;
    case LevelFile::ShapeKind::Ramp:
        PlaceRamp(transform, shape);
        AddBoxParts(*object, shape.nav);
        break;
    // A radius of 1.5 and a height of 4 give a scale of (3, 2, 3).
    case LevelFile::ShapeKind::Cylinder: {
        transform.SetPositionAndRotation(shape.position, engine::Quaternion::Euler(shape.rotation));
        // The primitive is one across and two high.
        transform.SetLocalScale({shape.radius * 2.0f, shape.height * 0.5f, shape.radius * 2.0f});
        // Fetched once and kept for later cylinders and levels. The cast only satisfies
        // AddMeshParts, which reads the mesh; the primitive is shared, so it must not be edited
        // through this pointer.
        static const std::shared_ptr<engine::Mesh> cylinder = [] {
            const auto& primitive = engine::GetPrimitiveMesh(engine::PrimitiveType::Cylinder);
            return std::const_pointer_cast<engine::Mesh>(primitive);
        }();
        AddMeshParts(*object, cylinder, true, shape.nav);
        break;
    }
    case LevelFile::ShapeKind::Mesh:
        transform.SetPositionAndRotation(shape.position, engine::Quaternion::Euler(shape.rotation));
        // Not convex, so that hollows and openings in a level mesh stay open to bodies instead of
        // being filled by a hull.
        AddMeshParts(*object, MakeMesh(shape), false, shape.nav);
        break;
    }
    // An invisible shape skips only the renderer: it still blocks bodies and still feeds
    // navigation if marked for it.
    if (shape.visible) object->AddComponent<engine::MeshRenderer>()->sharedMaterials = {palette.Get(shape.material)};
}

// The level's probes, or else one over all of its geometry, a little above its floor, so every level's guns and
// cars have something to reflect.
void BuildProbes(SceneObject& parent, const LevelFile& level)
{
    // A copy, so the fallback probe can be added without changing the level. A level with neither
    // probes nor shapes gets none.
    std::vector<LevelFile::Probe> probes = level.probes;
    if (probes.empty() && !level.shapes.empty()) {
        engine::Vector3 low = level.shapes.front().position, high = low;
        for (const LevelFile::Shape& shape : level.shapes) {
            const engine::Vector3 half = shape.size * 0.5f;
            low = engine::Vector3::Min(low, shape.position - half);
            high = engine::Vector3::Max(high, shape.position + half);
        }
        // Added on both sides of each axis. Bounds from (-50, 0, -40) to (50, 12, 40) put the
        // probe at (0, 2, 0) with a size of (120, 32, 100).
        constexpr float Margin = 10.0f;
        const engine::Vector3 centre = (low + high) * 0.5f;
        probes.push_back(
            {{centre.x, low.y + 2.0f, centre.z}, high - low + engine::Vector3(Margin, Margin, Margin) * 2.0f});
    }
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SceneObject* object = Child(parent, "Reflection Probe " + std::to_string(i));
        object->GetTransform()->SetPosition(probes[i].position);
        auto* probe = object->AddComponent<engine::ReflectionProbe>();
        probe->size = probes[i].size;
        probe->boxProjection = probes[i].boxProjection;
        probe->blendDistance = probes[i].blendDistance;
    }
}

void BuildLights(SceneObject& parent, const LevelFile& level)
{
    for (std::size_t i = 0; i < level.lights.size(); ++i) {
        const LevelFile::Light& spec = level.lights[i];
        SceneObject* object = Child(parent, "Light " + std::to_string(i));
        object->GetTransform()->SetPositionAndRotation(spec.position, engine::Quaternion::Euler(spec.rotation));
        auto* light = object->AddComponent<engine::Light>();
        light->type = spec.directional ? engine::LightType::Directional : engine::LightType::Point;
        light->color = spec.color;
        light->intensity = spec.intensity;
        light->range = spec.range;
        // Point lights keep the component's own shadow setting.
        if (spec.directional) light->shadows = engine::LightShadows::Soft;
    }
    // The environment belongs to the render system, not to this level's objects, so ambient and
    // the fog switch are written on every build; otherwise a level without fog would inherit the
    // fog of the one before.
    engine::SceneLighting& environment = engine::RenderSystem::Get().environment;
    environment.ambient = level.ambient;
    environment.fog = level.fog.has_value();
    if (level.fog) {
        environment.fogMode = engine::FogMode::ExponentialSquared;
        environment.fogColor = level.fog->color;
        environment.fogDensity = level.fog->density;
    }
}

void AddPoints(SceneObject& parent, const std::vector<Vector3>& points, std::string_view tag)
{
    // Each point is named by its index, in file order; an empty tag leaves it untagged.
    for (std::size_t i = 0; i < points.size(); ++i) {
        SceneObject* point = Child(parent, std::to_string(i));
        point->GetTransform()->SetPosition(points[i]);
        if (!tag.empty()) point->SetTag(std::string(tag));
    }
}

// Mirrors the file's group paths as a hierarchy under the spawner. The containers are made even
// for groups without points.
void BuildSpawnGroups(SceneObject& spawner, const LevelFile& level)
{
    SceneObject* multi = Child(spawner, "MultiMode");
    AddPoints(*Child(*multi, "Team"), level.Group("MultiMode/Team"), {});
    AddPoints(*Child(*multi, "Enemy"), level.Group("MultiMode/Enemy"), {});
    AddPoints(*Child(spawner, "ZombieMode"), level.Group("ZombieMode"), {});
}

void BuildTriggers(const LevelFile& level)
{
    SceneObject* root = SceneObject::Create("Triggers");
    for (const LevelFile::Trigger& spec : level.triggers) {
        SceneObject* volume = Child(*root, spec.name);
        // Kill volumes get a layer apart from the one the warning and game-over volumes share, so
        // the two sorts can meet different bodies.
        volume->SetLayer(spec.kind == LevelFile::TriggerKind::Suicide ? BattleLayers::Trigger
                                                                      : BattleLayers::PlayerTrigger);
        volume->GetTransform()->SetPosition(spec.position);
        auto* box = volume->AddComponent<engine::BoxCollider>();
        // The size goes on the collider, not the transform, which stays unscaled. As a trigger the
        // box lets bodies through and reports their entry instead of blocking them.
        box->size = spec.size;
        box->isTrigger = true;
        switch (spec.kind) {
        case LevelFile::TriggerKind::GameOver:
            volume->AddComponent<GameOverTrigger>();
            break;
        case LevelFile::TriggerKind::Warning:
            volume->AddComponent<WarningTrigger>();
            break;
        case LevelFile::TriggerKind::Suicide:
            volume->AddComponent<Suicide>();
            break;
        }
    }
}

// The circle lies in its local XY plane, turned flat onto the ground; its scale is its diameter in tenths of a metre
// and its first child marks the rim, so that shrinking the scale draws the rim in.
SceneObject* BuildCircle(const LevelFile::Circle& spec)
{
    SceneObject* circle = SceneObject::Create("ChickenCircle");
    circle->GetTransform()->SetPositionAndRotation(spec.center, engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Scale times the rim's local distance gives back the radius, whatever the factor. At 10 per
    // metre, a radius of 60 gives a scale of 1200 and a rim at 0.05, and 0.05 x 1200 = 60.
    const float scale = spec.radius * 2.0f * LevelBuilder::CircleScalePerMetre;
    circle->GetTransform()->SetLocalScale({scale, scale, 1.0f});
    // Must be added before the wall, since the rim marker has to stay the first child.
    Child(*circle, "Rim")->GetTransform()->SetLocalPosition({0.5f / LevelBuilder::CircleScalePerMetre, 0.0f, 0.0f});
    CircleWall::AddTo(*circle, 0.5f / LevelBuilder::CircleScalePerMetre);
    return circle;
}

}  // namespace

engine::Color LevelBuilder::PaletteColour(const std::string& material)
{
    static const std::map<std::string, engine::Color> colours{
        {"concrete", {0.62f, 0.62f, 0.6f, 1.0f}},
        {"asphalt", {0.22f, 0.23f, 0.25f, 1.0f}},
        {"grass", {0.33f, 0.5f, 0.24f, 1.0f}},
        {"sand", {0.76f, 0.68f, 0.5f, 1.0f}},
        {"metal", {0.5f, 0.53f, 0.56f, 1.0f}},
        {"rust", {0.52f, 0.3f, 0.18f, 1.0f}},
        {"wood", {0.55f, 0.4f, 0.25f, 1.0f}},
        {"brick", {0.6f, 0.3f, 0.24f, 1.0f}},
        {"container_red", {0.66f, 0.16f, 0.12f, 1.0f}},
        {"container_blue", {0.15f, 0.3f, 0.6f, 1.0f}},
        {"container_green", {0.2f, 0.45f, 0.25f, 1.0f}},
        {"container_yellow", {0.8f, 0.62f, 0.12f, 1.0f}},
        {"glass", {0.55f, 0.7f, 0.78f, 1.0f}},
        {"plaster", {0.82f, 0.78f, 0.7f, 1.0f}},
    };
    // A name not in the table is no error: it gets a mid grey.
    auto it = colours.find(material);
    return it == colours.end() ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : it->second;
}

LevelBuilder::Built LevelBuilder::Build(const LevelFile& level)
{
    BattleLayers::Apply();
    engine::NavMeshSystem::Get();  // it builds the mesh from the sources once the scene has loaded
    Built built;
    built.level = SceneObject::Create("Level");
    // May go out of scope after the build, because the renderers hold their materials by shared
    // pointer.
    Palette palette;
    SceneObject* geometry = Child(*built.level, "Geometry");
    for (const LevelFile::Shape& shape : level.shapes)
        BuildShape(*geometry, shape, palette);
    BuildLights(*Child(*built.level, "Lights"), level);
    BuildProbes(*Child(*built.level, "Reflection Probes"), level);

    built.player = SceneObject::Create("Player");
    // Only the group's first point counts; without one the player stays where it was created.
    if (!level.Group("Player").empty()) built.player->GetTransform()->SetPosition(level.Group("Player").front());
    built.spawner = SceneObject::Create("EnemyDemo");
    BuildSpawnGroups(*built.spawner, level);
    AddPoints(*SceneObject::Create("WayPoints"), level.Group("WayPoint"), BattleLayers::WayPointTag);
    AddPoints(*SceneObject::Create("EquipPoints"), level.Group("EquipPos"), BattleLayers::EquipPosTag);
    if (level.playerPoint) SceneObject::Create("playerPoint")->GetTransform()->SetPosition(*level.playerPoint);
    BuildTriggers(level);
    if (level.circle) built.circle = BuildCircle(*level.circle);
    return built;
}

}  // namespace game
