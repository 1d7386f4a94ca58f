#include "content/battle/BattleGround.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/battle/BattleLayers.h"

#include <memory>

namespace content {

// A wide static ground far below the level that catches anything falling out of it, drawn as distant ground.
void RegisterGroundPlane()
{
    engine::TemplateRegistry::Register("Prefabs/Plane", [](engine::SceneObject& root) {
        root.SetLayer(game::BattleLayers::Floor);
        root.GetTransform()->SetLocalScale({200.0f, 1.0f, 200.0f});  // the primitive plane is 10 m across
        root.AddComponent<engine::MeshFilter>()->sharedMesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Plane);
        auto material = std::make_shared<engine::Material>("Standard");
        material->SetColor("_Color", {0.36f, 0.4f, 0.33f, 1.0f});
        root.AddComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        auto* collider = root.AddComponent<engine::BoxCollider>();
        collider->size = {10.0f, 0.02f, 10.0f};
        collider->center = {0.0f, -0.01f, 0.0f};
    });
}

}  // namespace content
