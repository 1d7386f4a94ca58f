#include "content/combat/CombatRange.h"
#include "content/battle/BattleGround.h"
#include "content/combat/CombatParts.h"
#include "content/ui/Layout.h"

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/combat/PlayerDeathFlow.h"
#include "game/framework/state/MediumManager.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

void Block(const char* name, Vector3 position, Vector3 size, engine::Color color)
{
    SceneObject* block = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    block->SetName(name);
    block->GetTransform()->SetPosition(position);
    block->GetTransform()->SetLocalScale(size);
    block->AddComponent<engine::BoxCollider>();
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", color);
    block->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
}

}  // namespace

void BuildCombatRange()
{
    game::MediumManager::Instance();
    BuildUICanvas();
    SceneObject::Create("BattleFlow")->AddComponent<game::PlayerDeathFlow>();
    SceneObject* sun = SceneObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
    Block("Ground", {0.0f, -0.5f, 0.0f}, {60.0f, 1.0f, 60.0f}, {0.36f, 0.38f, 0.33f, 1.0f});
    Block("Crate", {1.8f, 0.6f, 7.0f}, {1.2f, 1.2f, 1.2f}, {0.55f, 0.42f, 0.25f, 1.0f});
    Block("Crate (1)", {-2.5f, 0.5f, 9.0f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.38f, 0.22f, 1.0f});
    Block("Wall", {0.0f, 1.5f, 16.0f}, {14.0f, 3.0f, 0.5f}, {0.62f, 0.6f, 0.55f, 1.0f});
    Block("Post", {-5.0f, 1.2f, 12.0f}, {0.4f, 2.4f, 0.4f}, {0.3f, 0.3f, 0.34f, 1.0f});
    engine::Instantiate(PlayerRigPath, nullptr)->GetTransform()->SetPosition({0.0f, 0.1f, 0.0f});
}

void RegisterCombatRange()
{
    engine::SceneRegistry::Register("CombatRange", 24, [](engine::Scene&) { BuildCombatRange(); });
}

}  // namespace content
