/*
 * Turns an indexed triangle mesh into a Bullet shape: a triangle mesh, or a convex hull when
 * `convex` is set or the physics world asks for one directly. Enabling may first take a mesh from
 * the collider's object; the shape key then tells meshes and convexity apart, so that a change
 * makes the world build the shape again. The scale is baked into the copied vertices, so a new
 * scale needs a new shape. A mesh without vertices or without one full triangle gives an empty
 * shape and a volume of zero.
 */
#include "engine/physics/MeshCollider.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsState.h"

#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <cmath>
#include <cstdint>

namespace engine {

namespace {
// The arrays a triangle mesh shape reads from; they must outlive it.
struct TriangleData
{
    std::vector<float> vertices;
    std::vector<int> indices;
    btTriangleIndexVertexArray array;
};

bool IsUsable(const CollisionMesh* mesh) { return mesh && !mesh->vertices.empty() && mesh->triangles.size() >= 3; }
}  // namespace

void MeshCollider::OnEnable()
{
    if (!sharedMesh)
        if (const auto* source = GetSceneObject()->GetComponent<CollisionMeshSource>())
            sharedMesh = source->GetCollisionMesh();
    Collider::OnEnable();
}

Collider::ShapeKey MeshCollider::GetShapeKey() const
{
    // The mesh's address, in pieces small enough to be exact floats.
    const auto address = std::uint64_t(reinterpret_cast<std::uintptr_t>(sharedMesh.Get().get()));
    // The pieces hold 21, 21 and 22 bits and fit a float's 24-bit significand, so different
    // addresses cannot give equal keys.
    return {float(address & 0x1fffff), float((address >> 21) & 0x1fffff), float(address >> 42), convex ? 1.0f : 0.0f};
}

detail::BuiltShape MeshCollider::MakeShape(Vector3 scale) const
{
    if (convex) return MakeHull(scale);
    if (!IsUsable(sharedMesh.Get().get())) return {};
    const CollisionMesh& mesh = *sharedMesh.Get();
    auto data = std::make_shared<TriangleData>();
    data->vertices.reserve(mesh.vertices.size() * 3);
    for (const Vector3& v : mesh.vertices) {
        data->vertices.push_back(v.x * scale.x);
        data->vertices.push_back(v.y * scale.y);
        data->vertices.push_back(v.z * scale.z);
    }
    const int vertexCount = int(mesh.vertices.size());
    // Leftover indices are dropped: 8 indices make 2 triangles and 6 of them are copied.
    const std::size_t triangleCount = mesh.triangles.size() / 3;
    data->indices.reserve(triangleCount * 3);
    for (std::size_t i = 0; i < triangleCount * 3; ++i) {
        const int index = mesh.triangles[i];
        // Bullet reads vertices through these indices unchecked, so a bad one becomes 0: with 4
        // vertices, index 7 turns into 0.
        data->indices.push_back(index >= 0 && index < vertexCount ? index : 0);
    }
    // The part stores raw pointers into both vectors, so they are filled first and not resized
    // afterwards.
    btIndexedMesh part;
    part.m_numTriangles = int(triangleCount);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * sizeof(int);
    part.m_numVertices = vertexCount;
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = 3 * sizeof(float);
    data->array.addIndexedMesh(part, PHY_INTEGER);
    auto shape = std::make_unique<btBvhTriangleMeshShape>(&data->array, true);
    return {std::move(shape), std::move(data)};
}

detail::BuiltShape MeshCollider::MakeHull(Vector3 scale) const
{
    if (!IsUsable(sharedMesh.Get().get())) return {};
    auto hull = std::make_unique<btConvexHullShape>();
    for (const Vector3& v : sharedMesh->vertices)
        hull->addPoint(btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z), false);
    // The points were added without updating the bounds, which are computed once here.
    hull->recalcLocalAabb();
    hull->optimizeConvexHull();
    hull->setMargin(0.01f);
    return {std::move(hull), nullptr};
}

float MeshCollider::GetVolume(Vector3 scale) const
{
    if (!IsUsable(sharedMesh.Get().get())) return 0.0f;
    // The box around the vertices is close enough for weighting a centre of mass.
    Vector3 min = sharedMesh->vertices.front(), max = min;
    for (const Vector3& v : sharedMesh->vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    const Vector3 size = Vector3::Scale(max - min, scale);
    // A mirrored scale would make the product negative, and the result serves as a weight.
    return std::fabs(size.x * size.y * size.z);
}

}  // namespace engine
