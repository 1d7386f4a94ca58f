/*
 * Supplies simple templates for enemies, teammates, zombies and a few interface effects, so that
 * loading their paths yields an object even before real content exists. Registration goes through
 * one helper that leaves an occupied path alone, which means real templates must be registered
 * earlier to take precedence. Bodies share one builder and differ only in layer and colour; the
 * effects are bare interface roots that draw nothing.
 */
#include "content/battle/BattleGround.h"
#include "content/battle/StandInBody.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/BattleLayers.h"

#include <functional>
#include <memory>
#include <string>

namespace content {
namespace {

using engine::SceneObject;

// The builder is stored, not run, so it must not hold references to locals of the caller.
void RegisterIfMissing(const std::string& path, std::function<void(SceneObject&)> builder)
{
    if (!engine::TemplateRegistry::Find(path)) engine::TemplateRegistry::Register(path, std::move(builder));
}

// Parents without keeping the world pose, so the position given is relative to the parent.
SceneObject* Child(SceneObject& parent, const std::string& name, engine::Vector3 at = {})
{
    SceneObject* child = SceneObject::Create(name);
    child->GetTransform()->SetParent(parent.GetTransform(), false);
    child->GetTransform()->SetLocalPosition(at);
    return child;
}

void Paint(SceneObject& object, engine::PrimitiveType shape, engine::Color colour)
{
    object.AddComponent<engine::MeshFilter>()->sharedMesh = engine::GetPrimitiveMesh(shape);
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", colour);
    object.AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
}

// The root's origin is at the feet: the capsule collider is centred at 0.9 with height 1.8 and so
// spans 0 to 1.8. The layer is set on root, shape and head individually.
void BuildBody(SceneObject& root, int layer, engine::Color colour)
{
    root.SetLayer(layer);
    SceneObject* shape = Child(root, "Body", {0.0f, 0.9f, 0.0f});
    shape->SetLayer(layer);
    shape->GetTransform()->SetLocalScale({0.6f, 0.9f, 0.6f});
    Paint(*shape, engine::PrimitiveType::Capsule, colour);
    auto* capsule = root.AddComponent<engine::CapsuleCollider>();
    capsule->center = {0.0f, 0.9f, 0.0f};
    capsule->height = 1.8f;
    capsule->radius = 0.3f;
    // The head sphere spans 1.5 to 1.8, level with the top of the body capsule. It is a separate
    // tagged object, so a hit on it can be told from one on the body.
    SceneObject* head = Child(root, "Head", {0.0f, 1.65f, 0.0f});
    head->SetTag(std::string(game::BattleLayers::HeadTag));
    head->SetLayer(layer);
    head->AddComponent<engine::SphereCollider>()->radius = 0.15f;
    // Gives the root the AI body interface, which stores the data it is handed and never moves.
    root.AddComponent<StandInBody>();
}

void BuildUIRoot(SceneObject& root) { root.AddComponent<engine::RectTransform>(); }

}  // namespace

void RegisterZombieStandIn(const std::string& name)
{
    RegisterIfMissing("Prefabs/Zombie/" + name, [](SceneObject& root) {
        BuildBody(root, game::BattleLayers::Enemy, {0.35f, 0.5f, 0.3f, 1.0f});
    });
}

void RegisterBattleStandIns()
{
    for (const char* effect : {"HeadShot 1", "Zhua", "NianYe", "Warning"})
        RegisterIfMissing(std::string("Prefabs/UI/Effect/") + effect, BuildUIRoot);
    // Each word yields two paths: "Pistol" gives "Prefabs/Enemy/PistolEnemyNew", which the
    // tutorial also loads for its targets, and "Prefabs/Team/PistolTeammateNew".
    for (const char* word : {"Pistol", "SMG", "Rifle", "SR", "ShotGun"}) {
        RegisterIfMissing(std::string("Prefabs/Enemy/") + word + "EnemyNew", [](SceneObject& root) {
            BuildBody(root, game::BattleLayers::Enemy, {0.7f, 0.2f, 0.18f, 1.0f});
        });
        RegisterIfMissing(std::string("Prefabs/Team/") + word + "TeammateNew", [](SceneObject& root) {
            BuildBody(root, game::BattleLayers::Team, {0.2f, 0.35f, 0.7f, 1.0f});
        });
    }
}

}  // namespace content
