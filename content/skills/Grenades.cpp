/*
 * Builds the four grenade types in code from primitives and particle systems, each in three forms:
 * the item held in the hand, the projectile in flight and the effect it leaves behind.
 * RegisterGrenades stores builders for the projectile and the effect under paths made from the
 * type; each builder fills in a root object handed to it. The projectile finds its effect by
 * loading the same EffectPath the effect was registered under. The held items are not templates:
 * AddThrowables builds them at once and puts them in the weapon manager's slots.
 */
#include "content/combat/EffectLooks.h"
#include "content/skills/SkillParts.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorAssets.h"
#include "engine/core/Color.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/battle/BattleLayers.h"
#include "game/combat/GrenadeScript.h"
#include "game/combat/ItemScript.h"
#include "game/combat/WeaponManager.h"
#include "game/enemies/EffectAutoClose.h"
#include "game/enemies/buffs/CustomEntityLogic.h"

#include <string>

namespace content {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector3;
using game::GrenadeType;

// RegisterGrenades loops over this list, so a type left out of it gets neither a projectile nor an
// effect template. AddThrowables names its types itself and does not follow the list.
constexpr GrenadeType Types[] = {GrenadeType::Frag, GrenadeType::Fire, GrenadeType::Freeze, GrenadeType::Smoke};

// Used for both the held item and the projectile, so a grenade keeps its colour when it leaves the
// hand.
Color TypeColor(GrenadeType type)
{
    switch (type) {
    case GrenadeType::Frag:
        return {0.25f, 0.32f, 0.18f, 1.0f};
    case GrenadeType::Fire:
        return {0.85f, 0.3f, 0.08f, 1.0f};
    case GrenadeType::Freeze:
        return {0.45f, 0.8f, 1.0f, 1.0f};
    case GrenadeType::Smoke:
        return {0.55f, 0.55f, 0.55f, 1.0f};
    }
    // Reached only by a value outside the four types, which then shows up white.
    return Color::White();
}

SceneObject* Shape(SceneObject& parent, engine::PrimitiveType type, Vector3 scale, Color color)
{
    SceneObject* part = engine::CreatePrimitive(type);
    part->GetTransform()->SetParent(parent.GetTransform(), false);
    part->GetTransform()->SetLocalScale(scale);
    // A new material for each part, so colouring one part cannot tint another.
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", color);
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
    return part;
}

// A cloud of particles: a burst for explosions, a steady stream for areas.
engine::ParticleSystem* Particles(SceneObject& root, Color color, float size, float speed, float lifetime, float rate,
                                  int burst, float seconds)
{
    // Emission comes from `rate`, from `burst`, or from both. With rate 0 and burst 60 all the
    // particles appear together; with rate 60 and burst 0 over 12 seconds about 720 appear one
    // after the other.
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.duration = seconds;
    particles->main.loop = false;
    particles->main.startLifetime = lifetime;
    particles->main.startSpeed = speed;
    particles->main.startSize = size;
    particles->main.startColor = color;
    // Slightly negative gravity makes the particles drift upwards instead of falling.
    particles->main.gravityModifier = -0.05f;
    particles->emission.rateOverTime = rate;
    if (burst > 0) {
        engine::ParticleBurst once;
        // Equal minimum and maximum give a fixed particle count rather than a random one.
        once.minCount = once.maxCount = burst;
        particles->emission.bursts = {once};
    }
    particles->shape.shapeType = engine::ParticleSystemShapeType::Hemisphere;
    particles->shape.radius = 0.3f;
    return particles;
}

void CloseAfter(SceneObject& root, float seconds) { root.AddComponent<game::EffectAutoClose>()->lifetime = seconds; }

std::string EffectPath(GrenadeType type)
{
    return "Prefabs/Effect/Grenade/" + std::string(game::GrenadeTypeName(type));
}

void Effect(SceneObject& root, GrenadeType type)
{
    switch (type) {
    case GrenadeType::Frag:
        FadeOut(*Particles(root, {1.0f, 0.65f, 0.2f, 1.0f}, 0.5f, 6.0f, 0.6f, 0.0f, 60, 0.6f), 1.8f);
        CloseAfter(root, 2.0f);
        break;
    case GrenadeType::Fire:  // the burning area carries the buff that sets bodies alight
        FadeOut(*Particles(root, {1.0f, 0.45f, 0.1f, 0.9f}, 0.35f, 1.2f, 0.8f, 60.0f, 0, 12.0f), 0.4f);
        root.AddComponent<game::CustomEntityLogic>();
        CloseAfter(root, 12.0f);
        break;
    case GrenadeType::Freeze:
        FadeOut(*Particles(root, {0.7f, 0.9f, 1.0f, 1.0f}, 0.4f, 5.0f, 0.8f, 0.0f, 80, 0.8f), 1.5f);
        CloseAfter(root, 2.0f);
        break;
    case GrenadeType::Smoke:
        FadeOut(*Particles(root, {0.75f, 0.75f, 0.75f, 0.8f}, 1.6f, 0.8f, 4.0f, 25.0f, 0, 10.0f), 2.0f);
        DrawBlended(root);  // smoke hides what is behind it
        // Smoke is emitted for 10 seconds and each puff lives 4, so the last puffs are gone at 14;
        // a shorter time would cut them off in view.
        CloseAfter(root, 14.0f);
        break;
    }
}

void Grenade(SceneObject& root, GrenadeType type)
{
    root.SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));  // shots and the floor probe pass through
    Shape(root, engine::PrimitiveType::Sphere, {0.12f, 0.14f, 0.12f}, TypeColor(type));
    auto* body = root.AddComponent<engine::Rigidbody>();
    body->drag = 0.1f;
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->radius = 0.07f;
    // With a sphere primitive one unit across, the drawn body is 0.12 wide and 0.14 tall; the
    // capsule, 0.14 wide and 0.16 tall, encloses it with a small margin.
    capsule->height = 0.16f;
    capsule->isTrigger = true;  // until it is clear of the hand
    auto* grenade = root.AddComponent<game::GrenadeScript>();
    grenade->grenadeType = type;
    // Looked up when this builder runs, so the effect of the same type must be registered by then.
    grenade->explosionPrefab = engine::Resources::Load<engine::Template>(EffectPath(type));
    grenade->_floorLayers = engine::LayerMask::GetMask({"Default", "Floor"});
}

// One controller serves all four throwables; it is requested again for each item built.
engine::RuntimeAnimatorControllerPtr ThrowableController()
{
    return engine::AnimatorAssets::LoadController(engine::Resources::GetAssetsRoot(), "Animators/Throwables/Throwable");
}

// Sets the object first and then walks down through its children, so parts attached after the call
// keep their old layer.
void SetLayerDeep(SceneObject& object, int layer)
{
    object.SetLayer(layer);
    for (int i = 0; i < object.GetTransform()->GetChildCount(); ++i)
        SetLayerDeep(*object.GetTransform()->GetChild(i)->GetSceneObject(), layer);
}

// Builds one held item: the visible parts hang under "Model", and the spawn point sits beside it
// under the item, so moving the model alone does not move the point.
SceneObject* Throwable(SceneObject& weapons, GrenadeType type, int gunLayer)
{
    SceneObject* item = SceneObject::Create(std::string(game::GrenadeTypeName(type)) + "Item");
    item->GetTransform()->SetParent(weapons.GetTransform(), false);
    SceneObject* model = SceneObject::Create("Model");
    model->GetTransform()->SetParent(item->GetTransform(), false);
    Shape(*model, engine::PrimitiveType::Sphere, {0.07f, 0.085f, 0.07f}, TypeColor(type));
    Shape(*model, engine::PrimitiveType::Cube, {0.09f, 0.09f, 0.16f}, {0.3f, 0.25f, 0.2f, 1.0f})
        ->GetTransform()
        ->SetLocalPosition({0.02f, -0.08f, -0.06f});
    SceneObject* spawn = SceneObject::Create("GrenadeSpawn");
    spawn->GetTransform()->SetParent(item->GetTransform(), false);
    spawn->GetTransform()->SetLocalPosition({0.0f, 0.05f, 0.3f});
    item->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(ThrowableController());
    auto* script = item->AddComponent<game::ItemScript>();
    script->grenadeType = type;
    // Both fields share one transform, so moving the spawn object moves both points.
    script->GrenadeSpawn = spawn->GetTransform();
    script->GrenadePoint = spawn->GetTransform();
    // The constant is a layer index and the field takes a bit mask, hence the shift: index 3, for
    // example, would give mask 8.
    script->_targetLayers = 1 << game::BattleLayers::Enemy;
    // Has to follow the building of the model and the spawn point, or those children would miss
    // the gun layer.
    SetLayerDeep(*item, gunLayer);
    item->SetActive(false);
    return item;
}

}  // namespace

void AddThrowables(SceneObject& holderObject, game::WeaponManager& holder, int gunLayer)
{
    SceneObject& weapons = *SceneObject::Create("Throwables");
    weapons.GetTransform()->SetParent(holderObject.GetTransform(), false);
    // The offset from the holder is set once on the container, and the four items stay at its
    // origin, so this line moves them all together.
    weapons.GetTransform()->SetLocalPosition({0.15f, -0.2f, 0.45f});
    holder.Grenade = Throwable(weapons, GrenadeType::Frag, gunLayer);
    holder.FireBomb = Throwable(weapons, GrenadeType::Fire, gunLayer);
    holder.FreezeBomb = Throwable(weapons, GrenadeType::Freeze, gunLayer);
    holder.Smoke = Throwable(weapons, GrenadeType::Smoke, gunLayer);
}

void RegisterGrenades()
{
    for (GrenadeType type : Types) {
        // `type` is captured by value because the loop variable is gone by the time a stored
        // builder runs.
        engine::TemplateRegistry::Register(EffectPath(type), [type](SceneObject& root) { Effect(root, type); });
        // The projectile's path comes from the game code, while the effect's path is put together
        // in EffectPath above.
        engine::TemplateRegistry::Register(game::GrenadePath(type), [type](SceneObject& root) { Grenade(root, type); });
    }
}

}  // namespace content
