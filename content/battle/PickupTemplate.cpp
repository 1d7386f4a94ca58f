/*
 * Builds the pickup as a trigger box on the root with two coloured crates under it, one for each
 * kind of content. Both crates start inactive and are handed to the item component, which holds
 * the references needed to show one. The root carries the collider and the item together, while
 * the crates are visuals without colliders.
 */
#include "content/battle/BattleGround.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Mesh.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/royale/EquipCollectItem.h"

namespace content {
namespace {

using engine::SceneObject;

// One look of the pickup: a small crate of the colour, hidden until the content is rolled.
engine::Ref<SceneObject> AddLook(SceneObject& root, const char* name, engine::Vector3 size, engine::Color colour)
{
    SceneObject* look = SceneObject::Create(name);
    look->GetTransform()->SetParent(root.GetTransform(), false);
    // Raises the crate by half its height so that it rests on the root's origin: a height of 0.45
    // puts the centre at 0.225.
    look->GetTransform()->SetLocalPosition({0.0f, size.y * 0.5f, 0.0f});
    look->GetTransform()->SetLocalScale(size);
    look->AddComponent<engine::MeshFilter>()->sharedMesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Cube);
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", colour);
    look->AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    look->SetActive(false);
    return engine::Ref<SceneObject>(look);
}

void BuildPickup(SceneObject& root)
{
    root.SetLayer(game::BattleLayers::PlayerTrigger);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->size = {1.6f, 2.0f, 1.6f};
    // With a height of 2, this centre makes the trigger reach from the ground up to 2 rather than
    // half below it.
    box->center = {0.0f, 1.0f, 0.0f};
    box->isTrigger = true;
    auto* item = root.AddComponent<game::EquipCollectItem>();
    item->_equipBox = AddLook(root, "EquipBox", {0.6f, 0.45f, 0.6f}, {0.85f, 0.65f, 0.15f, 1.0f});
    item->_weaponEquipBox = AddLook(root, "WeaponEquipBox", {0.7f, 0.3f, 0.4f}, {0.2f, 0.55f, 0.85f, 1.0f});
}

}  // namespace

void RegisterPickupTemplate() { engine::TemplateRegistry::Register(PickupPath, BuildPickup); }

}  // namespace content
