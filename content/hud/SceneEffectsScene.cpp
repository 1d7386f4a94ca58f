/*
 * Lays out a small scene of coloured primitives and gives each group of objects a game effect
 * component to run. Registration stores the snow puff template and the scene builder; when the
 * scene is built, BuildSceneEffects calls the Add functions, each of which creates its own objects
 * and sets the fields of its effect. They share AddShape for the primitives, and AddPillars also
 * relies on the puff template being registered already.
 */
#include "content/hud/SettingsContent.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Texture.h"
#include "game/hud/Dead.h"
#include "game/hud/Fresh.h"
#include "game/hud/LightBehaviorAuto.h"
#include "game/hud/MoveUp.h"
#include "game/hud/PostVolumeTrigger.h"
#include "game/hud/Rotate.h"
#include "game/hud/RotateObject.h"
#include "game/hud/Rote.h"
#include "game/hud/ScreenSpaceSnow.h"
#include "game/hud/ShadowFollow.h"
#include "game/hud/UVOffsetTween.h"

#include <cmath>
#include <memory>
#include <string>

namespace content {
namespace {
using engine::Color;
using engine::SceneObject;
using engine::Vector3;

// Used both to register the puff and to load it, so the two paths cannot drift apart.
constexpr const char* PuffPath = "Prefabs/Effect/SnowPuff";

// Position and scale are local: world values without a parent, offsets within the parent when one
// is given. Each call makes a new material, so changing the colour of one shape leaves the others
// alone.
SceneObject* AddShape(engine::PrimitiveType type, const std::string& name, Vector3 position, Vector3 scale,
                      Color colour, engine::Transform* parent = nullptr)
{
    SceneObject* object = engine::CreatePrimitive(type);
    object->SetName(name);
    if (parent) object->GetTransform()->SetParent(parent, false);
    object->GetTransform()->SetLocalPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetMainColor(colour);
    object->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    return object;
}

// Soft blue-grey grain; the snow effect triples it to near white.
std::shared_ptr<engine::Texture2D> SnowGrain()
{
    constexpr int Size = 64;
    // The fixed seed gives the same grain on each run.
    engine::RandomSource random(7);
    std::vector<engine::Color32> pixels(std::size_t(Size * Size));
    for (auto& pixel : pixels) {
        // Blue is kept 6 above red and green for the cold tint. The darkest grain is 74, 74, 80,
        // which becomes 222, 222, 240 when tripled; a higher base would push more grains to the
        // limit and flatten the pattern.
        const auto shade = static_cast<std::uint8_t>(74 + random.Range(0, 12));
        pixel = engine::Color32(shade, shade, static_cast<std::uint8_t>(shade + 6), 255);
    }
    auto texture = std::make_shared<engine::Texture2D>(Size, Size, std::move(pixels));
    // The 64 pixel tile has to repeat to cover surfaces larger than itself.
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    texture->Apply();
    return texture;
}

// Makes a new profile on each call, so the camera and the volume never edit each other's settings.
// Antialiasing and vignette are on in both; only the vignette strength and the colour fringing
// differ.
std::shared_ptr<engine::PostProcessingProfile> Profile(float vignette, bool aberration)
{
    auto profile = std::make_shared<engine::PostProcessingProfile>();
    profile->antialiasing.enabled = true;
    profile->vignette.enabled = true;
    profile->vignette.intensity = vignette;
    profile->chromaticAberration.enabled = aberration;
    return profile;
}

// The camera stands inside a volume that gives it a colder, darker look a moment after the scene starts.
void AddCamera()
{
    SceneObject* object = SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({0.0f, 4.5f, -11.0f});
    // The view direction is worked out from the camera's position, so the position has to be set
    // first.
    object->GetTransform()->LookAt(Vector3{0.0f, 0.5f, 2.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = Color{0.42f, 0.5f, 0.62f, 1.0f};
    object->AddComponent<engine::PostProcessingBehaviour>()->profile = Profile(0.3f, false);
    auto* snow = object->AddComponent<game::ScreenSpaceSnow>();
    snow->SnowTexture = SnowGrain();
    snow->BottomThreshold = 0.35f;
    snow->TopThreshold = 0.85f;
    // The small collider and body let the physics notice the camera inside the trigger volume
    // below. The body is kinematic so that gravity does not pull the camera down.
    object->AddComponent<engine::SphereCollider>()->radius = 0.3f;
    object->AddComponent<engine::Rigidbody>()->isKinematic = true;

    SceneObject* volume = SceneObject::Create("ColdVolume");
    // Same point as the camera. The box reaches 2 units each way, well past the camera's 0.3
    // sphere, so the two overlap from the start; move one and the other must follow.
    volume->GetTransform()->SetPosition({0.0f, 4.5f, -11.0f});
    auto* box = volume->AddComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = {4.0f, 4.0f, 4.0f};
    // Compared with the camera's own profile, the vignette rises from 0.3 to 0.55 and the colour
    // fringing is switched on.
    volume->AddComponent<game::PostVolumeTrigger>()->profile = Profile(0.55f, true);
}

void AddLights()
{
    SceneObject* sun = SceneObject::Create("Directional Light");
    // The negative y makes the sun shine downwards, slightly to the right and away from the
    // camera.
    sun->GetTransform()->SetForward({0.4f, -0.8f, 0.5f});
    sun->AddComponent<engine::Light>()->intensity = 1.1f;

    SceneObject* lamp = AddShape(engine::PrimitiveType::Sphere, "Lamp", {4.0f, 2.6f, 1.0f}, Vector3::One() * 0.4f,
                                 Color{1.0f, 0.85f, 0.5f, 1.0f});
    // The light sits on the lamp's sphere itself, so the glow comes from a visible object.
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = Color{1.0f, 0.7f, 0.35f, 1.0f};
    light->range = 7.0f;
    auto* flicker = lamp->AddComponent<game::LightBehaviorAuto>();
    // The first and last keys are both 2.0, so the curve can repeat without a jump in brightness.
    flicker->LightCurve =
        engine::AnimationCurve({{0.0f, 2.0f}, {0.3f, 1.2f}, {0.45f, 2.4f}, {0.7f, 1.6f}, {1.0f, 2.0f}});
    flicker->GraphScaleX = 1.5f;
    flicker->GraphScaleY = 1.0f;
}

void AddSpinners()
{
    AddShape(engine::PrimitiveType::Cube, "Crate", {-4.5f, 0.8f, 0.0f}, Vector3::One() * 1.2f,
             Color{0.6f, 0.38f, 0.2f, 1.0f})
        ->AddComponent<game::Rotate>();
    SceneObject* mast = AddShape(engine::PrimitiveType::Cylinder, "Mast", {-1.5f, 1.5f, 3.0f}, {0.3f, 1.5f, 0.3f},
                                 Color{0.45f, 0.45f, 0.5f, 1.0f});
    mast->AddComponent<game::RotateObject>();
    // The vane is not a child of the mast, so the mast's turning does not carry it along; it moves
    // only by its own component. It stands 0.4 nearer the camera than the mast's axis, which keeps
    // the two from cutting into each other.
    SceneObject* vane = AddShape(engine::PrimitiveType::Cube, "Vane", {-1.5f, 3.2f, 2.6f}, {3.5f, 0.25f, 0.1f},
                                 Color{0.8f, 0.2f, 0.15f, 1.0f});
    auto* rote = vane->AddComponent<game::Rote>();
    rote->z = 1.0f;
}

void AddPillars()
{
    SceneObject* group = SceneObject::Create("Pillars");
    for (int i = 0; i < 4; ++i) {
        // The pillars stand at x 1.0, 2.2, 3.4 and 4.6; at 0.7 wide that leaves gaps of 0.5. Their
        // centre at 0.75 is half their height, so they rest on the ground.
        SceneObject* pillar =
            AddShape(engine::PrimitiveType::Cube, "Pillar" + std::to_string(i), {1.0f + 1.2f * float(i), 0.75f, 4.5f},
                     {0.7f, 1.5f, 0.7f}, Color{0.3f, 0.45f, 0.7f, 1.0f}, group->GetTransform());
        // The pillars begin inactive, while the group stays active so that its Fresh component can
        // run.
        pillar->SetActive(false);
    }
    auto* fresh = group->AddComponent<game::Fresh>();
    fresh->Group = group->GetTransform();
    fresh->StartTime = 0.2f;
    fresh->FreshTime = 0.15f;
    // Loaded by path, so RegisterSnowPuff must have run before the scene is built.
    fresh->Effect = engine::Resources::Load<engine::Template>(PuffPath);
    fresh->EffectTime = 1.0f;
    fresh->y = 1.6f;
}

void AddSteps()
{
    SceneObject* stairs = SceneObject::Create("Steps");
    stairs->GetTransform()->SetPosition({-4.0f, 0.0f, 4.5f});
    // Each step is 0.6 taller than the last and its centre 0.3 higher, so all the bottoms stay at
    // the parent's ground level. Step 2, for example, is 1.6 tall with its centre at 0.8. The 0.9
    // width equals the spacing, so the steps touch.
    for (int i = 0; i < 4; ++i)
        AddShape(engine::PrimitiveType::Cube, "Step" + std::to_string(i),
                 {0.9f * float(i), 0.2f + 0.3f * float(i), 0.0f}, {0.9f, 0.4f + 0.6f * float(i), 1.2f},
                 Color{0.55f, 0.5f, 0.45f, 1.0f}, stairs->GetTransform());
    auto* rise = stairs->AddComponent<game::MoveUp>();
    rise->y = 1.5f;
    rise->speed = 0.06f;
    rise->time = 0.1f;
}

// Copies the cube's drawn vertices and triangle indices into a collision mesh, unscaled; each
// piece's own transform brings it to size.
std::shared_ptr<const engine::CollisionMesh> CubeCollision()
{
    const auto& mesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Cube);
    auto collision = std::make_shared<engine::CollisionMesh>();
    collision->vertices = mesh->GetVertices();
    for (int index : mesh->GetTriangles(0))
        collision->triangles.push_back(index);
    return collision;
}

void AddRubble()
{
    SceneObject* wreck = SceneObject::Create("Wreck");
    SceneObject* pieces = SceneObject::Create("Pieces");
    pieces->GetTransform()->SetParent(wreck->GetTransform(), false);
    // Built once and shared by the six colliders, as the pieces have the same shape.
    const auto collision = CubeCollision();
    for (int i = 0; i < 6; ++i) {
        // Six pieces 60 degrees apart form a ring of radius 0.9, with odd ones 0.3 higher. Piece 1
        // lands at about x 2.95, y 1.5, z -1.22. The angle is turned into radians because std::cos
        // and std::sin expect them.
        const float angle = float(i) * 60.0f * engine::Mathf::Deg2Rad;
        SceneObject* piece =
            AddShape(engine::PrimitiveType::Cube, "Piece" + std::to_string(i),
                     {2.5f + 0.9f * std::cos(angle), 1.2f + 0.3f * float(i % 2), -2.0f + 0.9f * std::sin(angle)},
                     Vector3::One() * 0.45f, Color{0.35f, 0.35f, 0.38f, 1.0f}, pieces->GetTransform());
        auto* shape = piece->AddComponent<engine::MeshCollider>();
        shape->sharedMesh = collision;
        // The pieces are moved by physics, and a moving body generally needs a convex shape rather
        // than a loose triangle mesh.
        shape->convex = true;
        piece->AddComponent<engine::Rigidbody>();
    }
    auto* dead = wreck->AddComponent<game::Dead>();
    // The pieces have a parent of their own, so Dead is handed that group and not the wreck it
    // sits on.
    dead->Group1 = pieces->GetTransform();
    dead->ddrag = 2.0f;
    dead->waitTimeForBoom = 12.0f;
    dead->waitTimeForDrop = 4.0f;
}

void AddStream()
{
    constexpr int Size = 32;
    std::vector<engine::Color32> pixels(std::size_t(Size * Size));
    // Colours the rows in bands of four: rows 0 to 3 are light, 4 to 7 dark, and so on. The 32
    // rows make eight bands, an even number, so the pattern also alternates correctly where the
    // texture repeats.
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            pixels[std::size_t(y * Size + x)] =
                (y / 4) % 2 ? engine::Color32(40, 90, 150, 255) : engine::Color32(70, 140, 200, 255);
    auto texture = std::make_shared<engine::Texture2D>(Size, Size, std::move(pixels));
    texture->wrapMode = engine::TextureWrapMode::Repeat;
    texture->Apply();
    // A standing banner, so that the snow leaves it alone.
    SceneObject* stream =
        AddShape(engine::PrimitiveType::Quad, "Banner", {5.2f, 1.3f, 2.5f}, {2.4f, 1.6f, 1.0f}, Color::White());
    // Replaces the material AddShape made. The renderer and the tween below hold this same object,
    // so an offset set by the tween shows on the banner.
    auto material = std::make_shared<engine::Material>("Unlit/Texture");
    material->SetMainTexture(texture);
    material->SetTextureScale("_MainTex", {3.0f, 1.0f});
    stream->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    auto* scroll = stream->AddComponent<game::UVOffsetTween>();
    scroll->_mat = material;
    // The end offset is one whole texture height. With repeat wrapping it looks the same as offset
    // zero, so the loop restarts without a visible jump.
    scroll->_endOffset = {0.0f, 1.0f};
    scroll->_duration = 2.0f;
    scroll->_isLoop = true;
}

// A figure whose blob shadow follows its hips along the ground.
void AddFigure()
{
    SceneObject* body = AddShape(engine::PrimitiveType::Capsule, "Figure", {1.0f, 1.6f, -1.0f}, {0.6f, 0.8f, 0.6f},
                                 Color{0.25f, 0.5f, 0.3f, 1.0f});
    // The shadow is a separate object and not a child of the figure, so it does not inherit the
    // figure's turning or scale.
    SceneObject* shadow = SceneObject::Create("Shadow");
    // Lays the upright sprite flat on the ground.
    shadow->GetTransform()->SetEulerAngles({90.0f, 0.0f, 0.0f});
    auto* picture = shadow->AddComponent<engine::SpriteRenderer>();
    auto blob = std::make_shared<engine::Texture2D>(32, 32, engine::Color32(0, 0, 0, 0));
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // 15.5 is the middle of pixels 0 to 31. The four centre pixels get d of about 0.04 and
            // alpha 143, fading to 0 at a distance of 16. In the corners d is about 1.37, so the
            // clamp is needed to keep a negative value out of the unsigned cast.
            const float d = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
            blob->SetPixel(
                x, y, engine::Color32(0, 0, 0, static_cast<std::uint8_t>(std::clamp(1.0f - d, 0.0f, 1.0f) * 150.0f)));
        }
    blob->Apply();
    // At 24 pixels per unit the 32 pixel blob is about 1.33 units wide, broader than the figure.
    picture->sprite = engine::Sprite::Create(blob, engine::Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 24.0f);
    auto* follow = shadow->AddComponent<game::ShadowFollow>();
    follow->hipsTr = body->GetTransform();
    follow->groundLayer = 1;
}

void RegisterSnowPuff()
{
    engine::TemplateRegistry::Register(PuffPath, [](SceneObject& root) {
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.duration = 0.4f;
        particles->main.loop = false;
        particles->main.startLifetime = 0.6f;
        particles->main.startSpeed = 1.5f;
        particles->main.startSize = 0.15f;
        particles->main.startColor = Color::White();
        // No steady emission: a single burst of 24 particles at time 0 makes the whole puff. They
        // live 0.6, so they are gone before the EffectTime of 1.0 that AddPillars sets.
        particles->emission.rateOverTime = 0.0f;
        particles->emission.bursts = {engine::ParticleBurst{0.0f, 24, 24}};
    });
}

void BuildSceneEffects(engine::Scene&)
{
    AddCamera();
    AddLights();
    // The slab is 0.2 thick and centred at -0.1, which puts its top at y 0, the level the pillars
    // and steps are measured from.
    SceneObject* ground = AddShape(engine::PrimitiveType::Cube, "Ground", {0.0f, -0.1f, 0.0f}, {30.0f, 0.2f, 30.0f},
                                   Color{0.35f, 0.4f, 0.3f, 1.0f});
    auto* floor = ground->AddComponent<engine::BoxCollider>();
    // A unit box, because the ground's own scale stretches it to 30 by 0.2 by 30.
    floor->size = Vector3::One();
    AddSpinners();
    AddPillars();
    AddSteps();
    AddRubble();
    AddStream();
    AddFigure();
}
}  // namespace

// A developer scene with every scene effect at work under falling snow.
void RegisterSceneEffectsScene()
{
    // Registered along with the scene, so the path resolves by the time AddPillars loads it.
    RegisterSnowPuff();
    engine::SceneRegistry::Register("SceneEffects", 31, &BuildSceneEffects);
}

}  // namespace content
