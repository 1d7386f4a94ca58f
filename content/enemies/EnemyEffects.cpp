/*
 * Registers the particle, mesh and trail templates that a fight spawns by path.
 * RegisterEnemyEffects is the way in: for each path it hands TemplateRegistry a builder, which
 * fills the root object it is given with children and components. The bursts, the death mark, the
 * muzzle flash and the blast carry an EffectAutoClose with a lifetime; the flame, bullet hole,
 * tracer, missile and shield get none here, so other code has to end them. Users such as the rifle
 * soldier's stats find these templates by the path string alone, so a renamed path must change
 * there too.
 */
#include "content/ContentParts.h"
#include "content/combat/EffectLooks.h"
#include "content/enemies/EnemyParts.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/combat/GravityMove.h"
#include "game/enemies/EffectAutoClose.h"
#include "game/enemies/MyMissile.h"
#include "game/enemies/ZombieExploseDamage.h"

#include <string>

namespace content {
namespace {

using enemies::AddParticles;
using engine::SceneObject;

void Register(const std::string& path, engine::Template::Builder builder)
{
    engine::TemplateRegistry::Register(path, std::move(builder));
}

// Glows add light (sparks, flashes, splashes); blood covers what is behind it.
enum class Look
{
    Glow,
    Blood
};

// A one-shot burst that fades out and ends itself.
void RegisterBurst(const std::string& path, engine::Color colour, float size, float speed, int count, float lifetime,
                   Look look = Look::Glow)
{
    // Everything is captured by value, because the registry keeps the builder after this
    // function's parameters are gone.
    Register(path, [=](SceneObject& root) {
        AddParticles(root, colour, size, speed, count, false);
        // AddParticles returns nothing, so the system it added is fetched back from the root. The
        // count passed to it is not a total: 12 becomes 120 a second for 0.3 seconds, about 36
        // particles.
        auto* particles = root.GetComponent<engine::ParticleSystem>();
        if (look == Look::Blood) {
            DrawBlended(root);
            // Drops of blood fall, at 0.6 of normal gravity; glows keep the default and fly
            // straight.
            particles->main.gravityModifier = 0.6f;
        }
        FadeOut(*particles, look == Look::Blood ? 0.7f : 0.3f);
        root.AddComponent<game::EffectAutoClose>()->lifetime = lifetime;
    });
}

// A pool of blood flat on the ground: the root is laid down turned (-90, 0, 0), so its forward points up.
void RegisterDeathMark()
{
    Register("Prefabs/Particle/死亡后印记", [](SceneObject& root) {
        SceneObject* pool = engine::CreatePrimitive(engine::PrimitiveType::Quad);
        pool->SetName("Pool");
        pool->GetTransform()->SetParent(root.GetTransform(), false);
        // With the root's forward pointing up, 0.03 along local z lifts the quad just off the
        // ground. In the same plane as the floor the two surfaces would flicker through each
        // other.
        pool->GetTransform()->SetLocalPosition({0.0f, 0.0f, 0.03f});
        pool->GetTransform()->SetLocalScale({1.2f, 1.2f, 1.0f});
        pool->GetComponent<engine::MeshRenderer>()->sharedMaterials = {MarkMaterial({0.3f, 0.02f, 0.02f, 0.85f})};
        root.AddComponent<game::EffectAutoClose>()->lifetime = 4.0f;
    });
}

// A bot's shot: one brief flash on the muzzle, not a spray drifting off it.
void RegisterBotMuzzleFlash()
{
    Register("Prefabs/Particle/BotMuzzleFlash", [](SceneObject& root) {
        auto* particles = root.AddComponent<engine::ParticleSystem>();
        particles->main.duration = 0.05f;
        particles->main.loop = false;
        particles->main.startLifetime = 0.06f;
        particles->main.startSpeed = 0.0f;
        particles->main.startSize = engine::MinMaxCurve(0.25f, 0.4f);
        particles->main.startColor = engine::Color{1.0f, 0.85f, 0.4f, 1.0f};
        // With no steady rate, the single burst of two particles is all that is emitted. Zero
        // start speed and the disabled shape keep both on the muzzle.
        particles->emission.rateOverTime = 0.0f;
        engine::ParticleBurst burst;
        burst.minCount = burst.maxCount = 2;
        particles->emission.bursts = {burst};
        particles->shape.enabled = false;
        FadeOut(*particles, 0.5f);
        root.AddComponent<game::EffectAutoClose>()->lifetime = 0.1f;
    });
}

void RegisterMissile()
{
    Register("Prefabs/Missile/ZombieMissile", [](SceneObject& root) {
        // Stored inactive: the flight starts once its thrower has given it a target and damage.
        root.SetActive(false);
        // Set before AddSkin, because AddChild copies the parent's layer at the moment the child
        // is made. This way the blob lands on the Enemy layer too.
        root.SetLayer(game::BattleLayers::Enemy);
        enemies::AddSkin(root, "Blob", engine::PrimitiveType::Sphere, {}, engine::Vector3::One() * 0.35f,
                         {0.45f, 0.75f, 0.15f, 1.0f});
        // The 0.35 scale sits on the blob child, not on this root, so the radius here is in
        // unscaled units and has to be matched to the blob's size by hand.
        root.AddComponent<engine::SphereCollider>()->radius = 0.18f;
        auto* body = root.AddComponent<engine::Rigidbody>();
        body->useGravity = false;  // the missile flies its own parabola
        auto* missile = root.AddComponent<game::MyMissile>();
        missile->speed = 1.4f;
        // The splash is the burst that RegisterEnemyEffects registers under this same path before
        // it registers the missile.
        missile->hitEffect = engine::Resources::Load<engine::Template>("Prefabs/Particle/MissileHit");
    });
}

void RegisterBlast()
{
    Register("Prefabs/Particle/ZombieBlast", [](SceneObject& root) {
        AddParticles(root, {1.0f, 0.55f, 0.15f, 1.0f}, 0.8f, 6.0f, 40, false);
        FadeOut(*root.GetComponent<engine::ParticleSystem>(), 1.8f);
        // The damage component rides on the same object as the fireball, so spawning the effect
        // also brings the damage, and the 2 second lifetime covers both.
        root.AddComponent<game::ZombieExploseDamage>();
        root.AddComponent<game::EffectAutoClose>()->lifetime = 2.0f;
    });
}

void RegisterTracer()
{
    Register("Prefabs/Particle/BotTracer", [](SceneObject& root) {
        SceneObject* streak = enemies::AddChild(root, "Trail");
        auto* trail = streak->AddComponent<engine::TrailRenderer>();
        // The streak's length follows from the speed: at 100 units a second, 0.08 seconds of trail
        // is 8 units long.
        trail->time = 0.08f;
        trail->startWidth = 0.03f;
        root.AddComponent<game::GravityMove>()->SetEnabled(false);  // flies a miss away
    });
}

// Fills a path only when nothing is registered there yet, so a template registered earlier wins.
// That makes the order of the register calls matter for such a path.
void RegisterIfMissing(const std::string& path, engine::Template::Builder builder)
{
    if (!engine::TemplateRegistry::Find(path)) Register(path, std::move(builder));
}

void RegisterSpawnShield()
{
    // The spawn invulnerability's glow: two rings, which the body tints by side.
    RegisterIfMissing("Prefabs/UI/Effect/wudi", [](SceneObject& root) {
        // Each ring loops at 20 particles a second with a 0.6 second life, so about 12 are alive
        // in it at once. White is the neutral start for the tint.
        for (const char* ring : {"Ring", "Glow"}) {
            SceneObject* child = enemies::AddChild(root, ring);
            AddParticles(*child, engine::Color::White(), 0.4f, 0.5f, 20, true);
        }
    });
}

}  // namespace

// The bodies' effects: blood, death marks, flames, the missile and its splash, the blast, the bots' shot effects,
// the spawn shield.
void RegisterEnemyEffects()
{
    RegisterBurst("Prefabs/Particle/喷血", {0.6f, 0.03f, 0.03f, 1.0f}, 0.07f, 1.2f, 12, 0.5f, Look::Blood);
    RegisterBurst("Prefabs/Particle/冒血", {0.45f, 0.02f, 0.02f, 1.0f}, 0.12f, 0.6f, 8, 4.0f, Look::Blood);
    RegisterDeathMark();
    // A looping emitter with no EffectAutoClose: it burns until its owner stops or destroys it.
    Register("Prefabs/Particle/火焰", [](SceneObject& root) {
        AddParticles(root, {1.0f, 0.45f, 0.1f, 1.0f}, 0.4f, 1.5f, 30, true);
    });
    RegisterBurst("Prefabs/Particle/MissileHit", {0.45f, 0.8f, 0.15f, 1.0f}, 0.3f, 2.5f, 16, 1.0f);
    RegisterBotMuzzleFlash();
    RegisterBurst("Prefabs/Particle/BotSparks", {1.0f, 0.8f, 0.3f, 1.0f}, 0.05f, 4.0f, 10, 0.5f);
    Register("Prefabs/Particle/BotBulletHole", [](SceneObject& root) {
        // Only 0.002 thick along local y, so the disc lies in the local x-z plane, and the spawner
        // has to turn y along the surface's normal for it to lie flat.
        enemies::AddSkin(root, "Hole", engine::PrimitiveType::Cylinder, {}, {0.06f, 0.002f, 0.06f},
                         {0.05f, 0.05f, 0.05f, 1.0f});
    });
    RegisterMissile();
    RegisterBlast();
    RegisterTracer();
    RegisterSpawnShield();
}

}  // namespace content
