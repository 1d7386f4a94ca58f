/*
 * Registers two templates for pieces that can be put up, a shield and a five-step stair, and
 * equips a rig with the components for building and night vision. Both pieces are assembled from
 * coloured cubes plus one box that carves the navigation mesh. They are registered under paths
 * that BuildBehaviour declares, the same component the rig receives.
 */
#include "content/skills/SkillParts.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/combat/BuildAutoDestroy.h"
#include "game/combat/BuildBehaviour.h"
#include "game/combat/NightVision.h"

namespace content {

namespace {

using engine::SceneObject;
using engine::Vector3;

// The pieces stand rotated so that their local x is the player's forward, y the player's right and z up.
void Block(SceneObject& root, Vector3 centre, Vector3 size, engine::Color color)
{
    SceneObject* part = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    part->GetTransform()->SetParent(root.GetTransform(), false);
    part->GetTransform()->SetLocalPosition(centre);
    part->GetTransform()->SetLocalScale(size);
    auto material = std::make_shared<engine::Material>("Standard");
    material->SetColor("_Color", color);
    part->GetComponent<engine::MeshRenderer>()->sharedMaterials = {std::move(material)};
}

// Carving cuts the box out of the navigation mesh, so agents path around the piece. Centre and
// size are in the root's local axes, as for Block.
void Obstacle(SceneObject& root, Vector3 centre, Vector3 size)
{
    auto* obstacle = root.AddComponent<engine::NavMeshObstacle>();
    obstacle->shape = engine::NavMeshObstacle::Shape::Box;
    obstacle->center = centre;
    obstacle->size = size;
    obstacle->carving = true;
}

void Shield(SceneObject& root)
{
    // Centre z is half the 2.2 height, so the shield stands on the root's origin. The visible
    // block and the obstacle share these values and stay matched.
    const Vector3 centre{0.0f, 0.0f, 1.1f}, size{0.3f, 3.0f, 2.2f};
    Block(root, centre, size, {0.35f, 0.45f, 0.6f, 1.0f});
    Obstacle(root, centre, size);
    root.AddComponent<game::BuildAutoDestroy>();
}

void Stair(SceneObject& root)
{
    constexpr int Steps = 5;
    for (int i = 0; i < Steps; ++i) {
        // Each step is a full column from the ground: step 0 is 0.4 high at x = 0, step 4 is 2.0
        // high at x = 2.
        const float height = 0.4f * float(i + 1);
        Block(root, {0.5f * float(i), 0.0f, height * 0.5f}, {0.5f, 1.6f, height}, {0.55f, 0.5f, 0.42f, 1.0f});
    }
    // One box around all steps, which run from x = -0.25 to 2.25 and up to 2.0. These numbers are
    // not derived from Steps, so change them together.
    Obstacle(root, {1.0f, 0.0f, 1.0f}, {2.5f, 1.6f, 2.0f});
    root.AddComponent<game::BuildAutoDestroy>();
}

}  // namespace

void AddSkillEffects(SceneObject& rig, const std::vector<SceneObject*>& cameras)
{
    rig.AddComponent<game::BuildBehaviour>();
    auto* night = rig.AddComponent<game::NightVision>();
    for (SceneObject* camera : cameras)
        night->CameraList.emplace_back(camera);
    night->GreenColor = engine::Shader::Find("Custom/XRayOutline");
    night->temp = engine::Shader::Find("Standard");
}

void RegisterBuildPieces()
{
    engine::TemplateRegistry::Register(game::BuildBehaviour::StairPath, Stair);
    engine::TemplateRegistry::Register(game::BuildBehaviour::ShieldPath, Shield);
}

}  // namespace content
