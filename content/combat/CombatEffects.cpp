/*
 * Registers the templates for shots, hits and status effects, each as a builder that fills an
 * empty root when the template is made. Sparks, the shield-like and the healing effects come from
 * one particle helper with different numbers, while the flash and bullet hole are made of textured
 * or tinted quads and the tracer of a trail. The builders set looks and starting state only;
 * placing, moving and removing the objects is left to whoever spawns them.
 */
#include "content/combat/CombatParts.h"
#include "content/combat/EffectLooks.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/combat/GravityMove.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

// Sets the colour under both property names, since shaders differ in which one they read; the
// additive particle shader uses the tint.
std::shared_ptr<engine::Material> Flat(const char* shader, engine::Color color)
{
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", color);
    material->SetColor("_TintColor", color);
    return material;
}

// The part sits at the parent's origin until the caller moves it, and its material replaces the
// primitive's own.
SceneObject* Part(SceneObject& parent, engine::PrimitiveType type, Vector3 scale, std::shared_ptr<engine::Material> m)
{
    SceneObject* part = engine::CreatePrimitive(type);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalScale(scale);
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(m)};
    return part;
}

// Emits once: looping is off, the steady rate is zero and a single burst releases exactly count
// particles. The duration equals the particle lifetime, so the system's run covers the whole life
// of the burst.
void Burst(SceneObject& root, engine::Color color, float speed, float lifetime, int count)
{
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.duration = lifetime;
    particles->main.loop = false;
    particles->main.startLifetime = lifetime;
    particles->main.startSpeed = speed;
    particles->main.startSize = 0.04f;
    particles->main.startColor = color;
    particles->main.gravityModifier = 1.0f;
    particles->emission.rateOverTime = 0.0f;
    engine::ParticleBurst burst;
    burst.minCount = burst.maxCount = count;
    particles->emission.bursts = {burst};
    // Particles leave over half a sphere, and full gravity then bends their paths downwards.
    particles->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    particles->shape.radius = 0.02f;
    FadeOut(*particles, 0.3f);
}

void MuzzleFlash(SceneObject& root)
{
    // A soft glow facing the gun's camera and a streak along the barrel, seen nearly edge-on.
    SceneObject* flash =
        Part(root, engine::PrimitiveType::Quad, {0.16f, 0.16f, 0.16f}, GlowMaterial({1.0f, 0.72f, 0.28f, 1.0f}));
    flash->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.03f});
    SceneObject* cross =
        Part(root, engine::PrimitiveType::Quad, {0.22f, 0.07f, 1.0f}, GlowMaterial({1.0f, 0.92f, 0.6f, 1.0f}));
    cross->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.08f});
    // A quarter turn about the vertical axis lays the quad's width along the barrel, so its 0.22
    // becomes the streak's length.
    cross->GetTransform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    // Drawn by the gun's own camera, so it sits on the muzzle as that camera shows it.
    if (const int gunLayer = engine::LayerMask::NameToLayer("FPSGun"); gunLayer >= 0)
        for (SceneObject* part : {&root, flash, cross})
            part->SetLayer(gunLayer);
}

// The trail's length follows from speed and time: at 100 units per second, 0.06 seconds leave a
// streak of about 6 units. It tapers to nothing in both width and opacity.
void Tracer(SceneObject& root)
{
    SceneObject* trailObject = SceneObject::Create("Trail");
    trailObject->GetTransform()->SetParent(root.GetTransform(), false);
    auto* trail = trailObject->AddComponent<engine::TrailRenderer>();
    trail->time = 0.06f;
    trail->minVertexDistance = 0.2f;
    trail->startWidth = 0.025f;
    trail->endWidth = 0.0f;
    trail->startColor = {1.0f, 0.9f, 0.55f, 0.9f};
    trail->endColor = {1.0f, 0.7f, 0.3f, 0.0f};
    trail->sharedMaterials = {Flat("Particles/Additive", {1.0f, 0.85f, 0.5f, 1.0f})};
    // Added switched off, so the tracer does not move by this component until something enables
    // it.
    root.AddComponent<game::GravityMove>()->SetEnabled(false);
}

// The tilt is on the child, which leaves the root free to be turned to the surface that was hit.
void BulletHole(SceneObject& root)
{
    SceneObject* decal = Part(root, engine::PrimitiveType::Quad, {0.06f, 0.06f, 0.06f},
                              Flat("Unlit/Transparent", {0.05f, 0.05f, 0.05f, 0.9f}));
    // The quad faces +Z; the hole's up axis is the surface normal.
    decal->GetTransform()->SetLocalEulerAngles({-90.0f, 0.0f, 0.0f});
}

}  // namespace

void RegisterCombatEffects()
{
    engine::TemplateRegistry::Register("Prefabs/Effect/MuzzleFlash", MuzzleFlash);
    engine::TemplateRegistry::Register("Prefabs/Effect/Tracer", Tracer);
    // At speed 3 for 0.35 seconds a spark travels about one unit, gravity aside.
    engine::TemplateRegistry::Register("Prefabs/Effect/Sparks", [](SceneObject& root) {
        Burst(root, {1.0f, 0.8f, 0.35f, 1.0f}, 3.0f, 0.35f, 12);
    });
    engine::TemplateRegistry::Register("Prefabs/Effect/BulletHole", BulletHole);
    engine::TemplateRegistry::Register("Prefabs/UI/Effect/wudi", [](SceneObject& root) {
        // Each child gets its own system of 20 particles, 40 in total, with the same settings.
        for (const char* name : {"Ring", "Glow"}) {
            SceneObject* child = SceneObject::Create(name);
            child->GetTransform()->SetParent(root.GetTransform(), false);
            Burst(*child, {0.654902f, 0.972549f, 1.0f, 1.0f}, 0.6f, 1.0f, 20);
        }
    });
    engine::TemplateRegistry::Register("Prefabs/UI/Effect/AddHealth", [](SceneObject& root) {
        Burst(root, {0.4f, 1.0f, 0.45f, 1.0f}, 1.2f, 0.8f, 24);
    });
}

}  // namespace content
