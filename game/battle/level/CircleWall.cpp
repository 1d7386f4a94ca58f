/*
 * Generates an open cylinder band and hangs it under the circle object with a translucent unlit
 * material. AddTo calls BandMesh with the rim's local radius, so the mesh is built once and later
 * shrinking needs only the parent's scale. No collider is added: the wall is purely visual.
 */
#include "game/battle/level/CircleWall.h"

#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace game {

std::shared_ptr<engine::Mesh> CircleWall::BandMesh(float radius, float fromZ, float toZ)
{
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;
    // Runs to Segments inclusive: the last pair repeats the first position but with u = 1, so the
    // closing quad does not squeeze the whole texture backwards.
    for (int i = 0; i <= Segments; ++i) {
        const float angle = 2.0f * engine::Mathf::PI * float(i) / float(Segments);
        const float x = radius * std::cos(angle), y = radius * std::sin(angle);
        const float u = float(i) / float(Segments);
        vertices.push_back({x, y, fromZ});
        vertices.push_back({x, y, toZ});
        uvs.push_back({u, 0.0f});
        uvs.push_back({u, 1.0f});
    }
    std::vector<std::uint32_t> triangles;
    for (std::uint32_t i = 0; i < std::uint32_t(Segments); ++i) {
        // Pairs are interleaved, a and c at fromZ, b and d at toZ. The last quad, i = 95, uses 190
        // to 193, the last of the 194 vertices.
        const std::uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Both windings: the wall is seen from inside the circle and from outside it.
        for (std::uint32_t index : {a, b, c, c, b, d, a, c, b, c, d, b})
            triangles.push_back(index);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetName("CircleWall");
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs(std::move(uvs));
    mesh->SetTriangles(std::move(triangles));
    mesh->RecalculateNormals();
    mesh->RecalculateBounds();
    return mesh;
}

engine::SceneObject* CircleWall::AddTo(engine::SceneObject& circle, float radius)
{
    engine::SceneObject* wall = engine::SceneObject::Create("Wall");
    wall->GetTransform()->SetParent(circle.GetTransform(), false);
    // The circle's z axis points down and is never scaled: the band's heights are metres.
    wall->AddComponent<engine::MeshFilter>()->sharedMesh = BandMesh(radius, Below, -Above);
    auto material = std::make_shared<engine::Material>("Unlit/Transparent");
    material->SetColor("_Color", {0.25f, 0.5f, 1.0f, 0.4f});
    auto* renderer = wall->AddComponent<engine::MeshRenderer>();
    renderer->sharedMaterials = {material};
    renderer->castShadows = false;
    renderer->receiveShadows = false;
    return wall;
}

}  // namespace game
