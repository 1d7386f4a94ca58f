/*
 * Checks the built-in primitive meshes and the guards on meshes filled by hand. Each PrimitiveCase
 * row runs through two tests, one for bounds and array sizes and one for triangle winding.
 * MeshTest then feeds bad index lists to a small mesh before giving it a good one.
 */
#include "engine/render/Mesh.h"

#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::PrimitiveType;
using engine::Vector3;

struct PrimitiveCase
{
    const char* name;
    PrimitiveType type;
    Vector3 size;
};

class PrimitiveMeshTest : public testing::TestWithParam<PrimitiveCase>
{};

TEST_P(PrimitiveMeshTest, HasTheBuiltInSize)
{
    const auto& mesh = engine::GetPrimitiveMesh(GetParam().type);
    const Vector3 size = mesh->GetBounds().Size();
    EXPECT_NEAR(size.x, GetParam().size.x, 1e-3f);
    EXPECT_NEAR(size.y, GetParam().size.y, 1e-3f);
    EXPECT_NEAR(size.z, GetParam().size.z, 1e-3f);
    // Normals and UVs run parallel to the vertices; the winding test relies on this when it looks
    // up normals with vertex indices.
    EXPECT_EQ(mesh->GetNormals().size(), mesh->GetVertices().size());
    EXPECT_EQ(mesh->GetUVs().size(), mesh->GetVertices().size());
}

// Every triangle winds clockwise seen from the side its normals face, so back-face culling keeps the outside.
TEST_P(PrimitiveMeshTest, FrontFacesWindClockwiseTowardsTheirNormals)
{
    const auto& mesh = engine::GetPrimitiveMesh(GetParam().type);
    const auto& v = mesh->GetVertices();
    const auto& n = mesh->GetNormals();
    const auto& triangles = mesh->GetTriangles();
    // An empty list would skip the loop and pass without checking anything.
    ASSERT_FALSE(triangles.empty());
    for (std::size_t i = 0; i < triangles.size(); i += 3) {
        const Vector3 a = v[triangles[i]], b = v[triangles[i + 1]], c = v[triangles[i + 2]];
        // For a = (0, 0, 0), b = (0, 1, 0), c = (1, 0, 0) the cross product is (0, 0, -1),
        // pointing at a viewer on the -z side, who sees the corners run clockwise.
        const Vector3 face = Vector3::Cross(b - a, c - a);
        if (face.SqrMagnitude() < 1e-12f) continue;  // the degenerate ones at a sphere's poles
        // Left unnormalized because just the sign of the dot product matters.
        const Vector3 normal = n[triangles[i]] + n[triangles[i + 1]] + n[triangles[i + 2]];
        ASSERT_GT(Vector3::Dot(face, normal), 0.0f) << GetParam().name << " triangle " << i / 3;
    }
}

INSTANTIATE_TEST_SUITE_P(Mesh, PrimitiveMeshTest,
                         testing::Values(PrimitiveCase{"Cube", PrimitiveType::Cube, {1, 1, 1}},
                                         PrimitiveCase{"Sphere", PrimitiveType::Sphere, {1, 1, 1}},
                                         PrimitiveCase{"Capsule", PrimitiveType::Capsule, {1, 2, 1}},
                                         PrimitiveCase{"Cylinder", PrimitiveType::Cylinder, {1, 2, 1}},
                                         PrimitiveCase{"Plane", PrimitiveType::Plane, {10, 0, 10}},
                                         PrimitiveCase{"Quad", PrimitiveType::Quad, {1, 1, 0}}),
                         [](const testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

class MeshTest : public testing_support::EngineFixture
{};

TEST_F(MeshTest, RefusesIndicesPastTheVerticesOrBrokenTriangles)
{
    engine::Mesh mesh;
    mesh.SetName("Broken");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    // Three vertices allow indices 0 to 2, so the 5 gets the whole list refused.
    mesh.SetTriangles({0, 1, 5});
    EXPECT_TRUE(log.HasError("past its 3 vertices"));
    mesh.SetTriangles({0, 1});
    EXPECT_TRUE(log.HasError("whole triangles"));
    // Neither refused call stored a part of its list. Asking for an index that was never filled,
    // as below, also gives an empty list.
    EXPECT_TRUE(mesh.GetTriangles().empty());
    EXPECT_TRUE(mesh.GetTriangles(4).empty());

    // Taken after the refusals, so the rise is due to the accepted list alone.
    const auto version = mesh.GetVersion();
    mesh.SetTriangles({0, 1, 2});
    EXPECT_GT(mesh.GetVersion(), version);
    mesh.RecalculateNormals();
    EXPECT_EQ(mesh.GetNormals()[0], Vector3::Back());
}

}  // namespace
