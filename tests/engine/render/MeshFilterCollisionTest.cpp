/*
 * Follows a model's geometry from MeshFilter into MeshCollider and on to a physics ray. A collider
 * without a mesh takes the one of its object's filter, while a mesh set beforehand is kept. The
 * filter hands out a cached collision mesh and rebuilds it when its model changes.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::MeshCollider;
using engine::Vector3;

class MeshFilterCollisionTest : public testing_support::EngineFixture
{};

TEST_F(MeshFilterCollisionTest, AMeshColliderAddedAtRunTimeTakesTheObjectsModel)
{
    engine::SceneObject* box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    box->GetTransform()->SetPosition({0.0f, 0.0f, 5.0f});
    box->GetTransform()->SetLocalScale({2.0f, 2.0f, 2.0f});
    auto* collider = box->AddComponent<MeshCollider>();
    collider->convex = true;
    ASSERT_TRUE(collider->sharedMesh);
    const auto& model = *box->GetComponent<engine::MeshFilter>()->sharedMesh;
    EXPECT_EQ(collider->sharedMesh->vertices.size(), model.GetVertices().size());
    EXPECT_EQ(collider->sharedMesh->triangles.size(), model.GetTriangles().size());

    // No frame runs in this test, so the new position and scale are handed to physics explicitly
    // before the ray is cast.
    engine::Physics::SyncTransforms();
    const auto hit = engine::Physics::Raycast({0.0f, 0.0f, 0.0f}, Vector3::Forward(), 10.0f);
    ASSERT_TRUE(hit);
    // The unit cube scaled by 2 reaches 1 either side of z = 5, so the ray meets it at 4. With the
    // scale ignored the hit would be at 4.5.
    EXPECT_NEAR(hit->point.z, 4.0f, 0.05f) << "the scaled cube's near face";
}

TEST_F(MeshFilterCollisionTest, AGivenMeshStaysAndAChangedModelIsReadAgain)
{
    engine::SceneObject* box = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto own = std::make_shared<engine::CollisionMesh>();
    own->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    own->triangles = {0, 1, 2};
    // Inactive while the collider is added, so the mesh is already assigned when activation wakes
    // it.
    box->SetActive(false);
    auto* given = box->AddComponent<MeshCollider>();
    given->sharedMesh = own;
    box->SetActive(true);
    EXPECT_EQ(given->sharedMesh, own);

    auto* filter = box->GetComponent<engine::MeshFilter>();
    const auto first = filter->GetCollisionMesh();
    EXPECT_EQ(filter->GetCollisionMesh(), first) << "made once per version of the model";
    auto triangle = std::make_shared<engine::Mesh>();
    triangle->SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    triangle->SetTriangles({0, 1, 2});
    filter->sharedMesh = triangle;
    EXPECT_EQ(filter->GetCollisionMesh()->vertices.size(), 3u);
    // Without a model the result is null, not the triangle cached a moment ago.
    filter->sharedMesh = nullptr;
    EXPECT_FALSE(filter->GetCollisionMesh());
}

}  // namespace
