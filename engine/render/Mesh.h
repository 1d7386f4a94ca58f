#pragma once
#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// The bones that move one vertex of a skinned mesh: up to four, by index into the renderer's bone list, with
/// weights summing to 1 (unused slots weigh 0).
struct BoneWeight
{
    std::array<int, 4> boneIndex{};
    std::array<float, 4> weight{};
};

/// Triangles over shared vertex streams, in submeshes (one per material of a renderer). Triangles wind clockwise
/// seen from the front, as in the game's left-handed world. Meshes are shared data, held by shared pointer.
class Mesh
{
public:
    Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    // Vertex streams. Normals, UVs and colours are optional; when present they have one entry per vertex.
    const std::vector<Vector3>& GetVertices() const { return vertices; }
    void SetVertices(std::vector<Vector3> values);
    const std::vector<Vector3>& GetNormals() const { return normals; }
    void SetNormals(std::vector<Vector3> values);
    const std::vector<Vector2>& GetUVs() const { return uvs; }
    void SetUVs(std::vector<Vector2> values);
    const std::vector<Color32>& GetColors() const { return colors; }
    void SetColors(std::vector<Color32> values);
    int GetVertexCount() const { return int(vertices.size()); }

    // Skinning: one weight entry per vertex, and per bone the matrix from the mesh's space into that bone's space
    // as the mesh was bound (the inverse of the bone's pose relative to the mesh then).
    const std::vector<BoneWeight>& GetBoneWeights() const { return boneWeights; }
    void SetBoneWeights(std::vector<BoneWeight> values);
    const std::vector<Matrix4x4>& GetBindposes() const { return bindposes; }
    void SetBindposes(std::vector<Matrix4x4> values);

    // Index lists, three per triangle. Indices past the vertex count are refused with an error line.
    int GetSubMeshCount() const { return int(submeshes.size()); }
    void SetSubMeshCount(int count);
    const std::vector<std::uint32_t>& GetTriangles(int submesh = 0) const;
    void SetTriangles(std::vector<std::uint32_t> indices, int submesh = 0);

    /// Smooth normals from the triangles, weighted by area.
    void RecalculateNormals();
    void RecalculateBounds();
    Bounds GetBounds() const { return bounds; }
    void Clear();

    /// Unique in the process and never reused; the version rises with every change, for GPU copies.
    std::uint64_t GetId() const { return id; }
    std::uint64_t GetVersion() const { return version; }
    /// Marks the mesh changed when its streams were filled in place through the Edit accessors.
    void MarkChanged() { ++version; }

    // In-place access for meshes rebuilt every frame (particles, trails), to avoid reallocating.
    std::vector<Vector3>& EditVertices() { return vertices; }
    std::vector<Vector2>& EditUVs() { return uvs; }
    std::vector<Color32>& EditColors() { return colors; }
    std::vector<Vector3>& EditNormals() { return normals; }
    std::vector<std::uint32_t>& EditTriangles(int submesh = 0);

private:
    std::string name;
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<Color32> colors;
    std::vector<BoneWeight> boneWeights;
    std::vector<Matrix4x4> bindposes;
    std::vector<std::vector<std::uint32_t>> submeshes;
    Bounds bounds;
    std::uint64_t id;
    std::uint64_t version = 1;
};

enum class PrimitiveType
{
    Sphere,
    Capsule,
    Cylinder,
    Cube,
    Plane,
    Quad
};

/// The built-in meshes, shared: a unit cube, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 wide
/// (along Y), a 10 x 10 plane facing +Y and a unit quad facing -Z (seen by a camera looking along +Z).
const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type);

}  // namespace engine
