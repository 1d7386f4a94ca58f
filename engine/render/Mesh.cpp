/*
 * Stores vertex streams and an index list per submesh, and builds the six primitive meshes from
 * code. The stream setters move their data in and raise the version, which together with the
 * process-wide id tells a cache whether its copy is stale. Vertices must be in place before
 * triangles, because SetTriangles checks each index against them. The primitives gather their
 * streams in a MeshBuilder, mostly through the face, lathe and disc helpers, and Build passes them
 * to a new Mesh in that order.
 */
#include "engine/render/Mesh.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace engine {
namespace {
std::uint64_t NextMeshId()
{
    // Ids start at 1, so a cache can keep 0 for "no mesh yet", as MeshFilter does. The atomic step
    // keeps them distinct when several threads make meshes.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

const std::vector<std::uint32_t>& NoTriangles()
{
    // GetTriangles returns a reference, so its empty answer needs a list that outlives the call.
    static const std::vector<std::uint32_t> none;
    return none;
}
}  // namespace

// There is a submesh from the start and the count never falls below one, so EditTriangles can
// count on index 0.
Mesh::Mesh() : submeshes(1), id(NextMeshId()) {}

void Mesh::SetVertices(std::vector<Vector3> values)
{
    vertices = std::move(values);
    // Writing through EditVertices skips this step: such a caller has to run RecalculateBounds
    // itself, and MarkChanged too, since the bounds alone do not raise the version.
    RecalculateBounds();
    ++version;
}

void Mesh::SetNormals(std::vector<Vector3> values)
{
    normals = std::move(values);
    ++version;
}

void Mesh::SetUVs(std::vector<Vector2> values)
{
    uvs = std::move(values);
    ++version;
}

void Mesh::SetColors(std::vector<Color32> values)
{
    colors = std::move(values);
    ++version;
}

void Mesh::SetBoneWeights(std::vector<BoneWeight> values)
{
    boneWeights = std::move(values);
    ++version;
}

void Mesh::SetBindposes(std::vector<Matrix4x4> values)
{
    bindposes = std::move(values);
    ++version;
}

void Mesh::SetSubMeshCount(int count)
{
    // A count of 0 or less becomes 1. Shrinking drops the last index lists with their triangles;
    // growing adds empty ones.
    submeshes.resize(std::size_t(std::max(count, 1)));
    ++version;
}

const std::vector<std::uint32_t>& Mesh::GetTriangles(int submesh) const
{
    if (submesh < 0 || submesh >= GetSubMeshCount()) return NoTriangles();
    return submeshes[std::size_t(submesh)];
}

// Grows the submesh list on demand: asking for submesh 3 of a mesh with one leaves four, the new
// ones empty. A negative index falls back to submesh 0. Growing can move the lists, so references
// from earlier calls must not be kept across it.
std::vector<std::uint32_t>& Mesh::EditTriangles(int submesh)
{
    if (submesh >= GetSubMeshCount()) submeshes.resize(std::size_t(submesh) + 1);
    return submeshes[std::size_t(std::max(submesh, 0))];
}

// All checks run before the first write, so a refused call leaves the old triangles and the
// version as they were. An empty list passes them and clears the submesh.
void Mesh::SetTriangles(std::vector<std::uint32_t> indices, int submesh)
{
    if (submesh < 0) {
        Log::Error("Mesh '" + name + "': submesh " + std::to_string(submesh) + " does not exist; nothing is set.");
        return;
    }
    if (indices.size() % 3 != 0) {
        Log::Error("Mesh '" + name + "': " + std::to_string(indices.size()) +
                   " indices are not whole triangles; nothing is set.");
        return;
    }
    const auto bad =
        std::find_if(indices.begin(), indices.end(), [&](std::uint32_t index) { return index >= vertices.size(); });
    if (bad != indices.end()) {
        Log::Error("Mesh '" + name + "': index " + std::to_string(*bad) + " is past its " +
                   std::to_string(vertices.size()) + " vertices; nothing is set.");
        return;
    }
    EditTriangles(submesh) = std::move(indices);
    ++version;
}

void Mesh::RecalculateNormals()
{
    // The sums start from zero and run over all submeshes, so a vertex shared by two submeshes is
    // smoothed across both.
    normals.assign(vertices.size(), Vector3::Zero());
    for (const auto& triangles : submeshes) {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vector3 a = vertices[triangles[i]];
            const Vector3 b = vertices[triangles[i + 1]];
            const Vector3 c = vertices[triangles[i + 2]];
            // Clockwise front faces in a left-handed world: (b - a) x (c - a) points out of the front.
            const Vector3 face = Vector3::Cross(b - a, c - a);
            // The cross product is left unnormalised because its length is twice the triangle's
            // area: legs of 1 and 1 add a vector of length 1, legs of 2 and 2 one of length 4, so
            // large faces pull harder.
            for (std::size_t k = 0; k < 3; ++k)
                normals[triangles[i + k]] += face;
        }
    }
    for (Vector3& normal : normals)
        normal = normal.Normalized();
    ++version;
}

void Mesh::RecalculateBounds()
{
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box: x values 3 and
    // 5 give 3..5, not 0..5.
    Vector3 min = vertices.front(), max = vertices.front();
    for (const Vector3& v : vertices) {
        min = Vector3::Min(min, v);
        max = Vector3::Max(max, v);
    }
    bounds.SetMinMax(min, max);
}

// Empties each submesh but keeps their number, the name and the id, so a cache sees the same mesh
// at a newer version.
void Mesh::Clear()
{
    vertices.clear();
    normals.clear();
    uvs.clear();
    colors.clear();
    boneWeights.clear();
    bindposes.clear();
    for (auto& triangles : submeshes)
        triangles.clear();
    bounds = Bounds();
    ++version;
}

namespace {
// A builder that appends quads and triangles with per-vertex normals and UVs.
struct MeshBuilder
{
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv)
    {
        vertices.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return std::uint32_t(vertices.size() - 1);
    }
    // Corners in clockwise order seen from the front.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { triangles.insert(triangles.end(), {a, b, c}); }

    // Moves the streams out, so a builder serves for one mesh. Vertices go in before triangles, or
    // SetTriangles would refuse the indices.
    std::shared_ptr<Mesh> Build(std::string name)
    {
        auto mesh = std::make_shared<Mesh>();
        mesh->SetName(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUVs(std::move(uvs));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// A face of `size` centred at `center`, facing `normal`, spanned by `right` and `up` as seen from the front.
void AddFace(MeshBuilder& builder, Vector3 center, Vector3 normal, Vector3 right, Vector3 up)
{
    // `right` and `up` are half extents: with 0.5 each the face is 1 x 1. The four corners belong
    // to this face alone, which keeps its normal flat and its UVs a full 0..1 square; a cube
    // therefore has 24 vertices, not 8.
    const std::uint32_t bl = builder.Add(center - right - up, normal, {0, 0});
    const std::uint32_t tl = builder.Add(center - right + up, normal, {0, 1});
    const std::uint32_t tr = builder.Add(center + right + up, normal, {1, 1});
    const std::uint32_t br = builder.Add(center + right - up, normal, {1, 0});
    builder.Triangle(bl, tl, tr);
    builder.Triangle(bl, tr, br);
}

std::shared_ptr<Mesh> MakeCube()
{
    MeshBuilder builder;
    const float h = 0.5f;
    AddFace(builder, {0, 0, -h}, Vector3::Back(), {h, 0, 0}, {0, h, 0});
    AddFace(builder, {0, 0, h}, Vector3::Forward(), {-h, 0, 0}, {0, h, 0});
    AddFace(builder, {h, 0, 0}, Vector3::Right(), {0, 0, h}, {0, h, 0});
    AddFace(builder, {-h, 0, 0}, Vector3::Left(), {0, 0, -h}, {0, h, 0});
    AddFace(builder, {0, h, 0}, Vector3::Up(), {h, 0, 0}, {0, 0, h});
    AddFace(builder, {0, -h, 0}, Vector3::Down(), {h, 0, 0}, {0, 0, -h});
    return builder.Build("Cube");
}

// Rings of latitude from the top (v = 1) to the bottom; `ring(r, cos, sin)` gives the point and normal of ring r
// at a longitude.
template <class RingFn>
void AddLathe(MeshBuilder& builder, int rings, int segments, RingFn ring)
{
    // Indices are offset by what the builder already holds, so a lathe can be added after other
    // parts.
    const std::uint32_t start = std::uint32_t(builder.vertices.size());
    for (int r = 0; r <= rings; ++r) {
        // The last column repeats the first one's position with u = 1 instead of 0. Without it the
        // last segment would run the texture backwards from near 1 to 0.
        for (int s = 0; s <= segments; ++s) {
            const float u = float(s) / float(segments);
            const float angle = u * 2.0f * Mathf::PI;
            const auto [position, normal] = ring(r, std::cos(angle), std::sin(angle));
            builder.Add(position, normal, {u, 1.0f - float(r) / float(rings)});
        }
    }
    // With 24 segments a row holds 25 vertices: for r = 1, s = 2, a is 27 and b is 52, giving
    // triangles 27, 28, 53 and 27, 53, 52.
    const std::uint32_t stride = std::uint32_t(segments + 1);
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            const std::uint32_t a = start + std::uint32_t(r) * stride + std::uint32_t(s);
            const std::uint32_t b = a + stride;
            // Seen from outside, a -> a+1 -> b+1 runs clockwise: the front faces outwards.
            builder.Triangle(a, a + 1, b + 1);
            builder.Triangle(a, b + 1, b);
        }
    }
}

struct RingPoint
{
    Vector3 position;
    Vector3 normal;
};

std::shared_ptr<Mesh> MakeSphere()
{
    MeshBuilder builder;
    constexpr int Rings = 16, Segments = 24;
    AddLathe(builder, Rings, Segments, [](int r, float c, float s) {
        // The polar angle runs from 0 at the top pole to PI at the bottom. Ring 0 is 25 vertices
        // at one point, so half of the triangles touching a pole have practically no area.
        const float polar = float(r) / float(Rings) * Mathf::PI;
        const Vector3 normal{std::sin(polar) * c, std::cos(polar), std::sin(polar) * s};
        return RingPoint{normal * 0.5f, normal};
    });
    return builder.Build("Sphere");
}

std::shared_ptr<Mesh> MakeCapsule()
{
    MeshBuilder builder;
    constexpr int CapRings = 8, Segments = 24;
    // Top cap rings 0..CapRings, then the bottom cap; the straight part joins ring CapRings to CapRings + 1.
    AddLathe(builder, CapRings * 2 + 1, Segments, [](int r, float c, float s) {
        // Rings 8 and 9 both lie at the equator angle, but at y = 0.5 and y = -0.5, which makes
        // the straight wall. Ring 0 ends at y = 1 and ring 17 at y = -1.
        const bool top = r <= CapRings;
        const float polar = top ? float(r) / float(CapRings) * Mathf::PI * 0.5f
                                : Mathf::PI * 0.5f + float(r - CapRings - 1) / float(CapRings) * Mathf::PI * 0.5f;
        const Vector3 normal{std::sin(polar) * c, std::cos(polar), std::sin(polar) * s};
        return RingPoint{normal * 0.5f + Vector3(0.0f, top ? 0.5f : -0.5f, 0.0f), normal};
    });
    return builder.Build("Capsule");
}

void AddDisc(MeshBuilder& builder, float y, Vector3 normal, int segments)
{
    // A fan round a centre vertex. The rim has its own vertices, as it needs the cap's normal and
    // a round cut of the texture: angle 0 maps to UV (1, 0.5).
    const std::uint32_t center = builder.Add({0, y, 0}, normal, {0.5f, 0.5f});
    const std::uint32_t first = std::uint32_t(builder.vertices.size());
    for (int s = 0; s <= segments; ++s) {
        const float angle = float(s) / float(segments) * 2.0f * Mathf::PI;
        const float c = std::cos(angle), sn = std::sin(angle);
        builder.Add({c * 0.5f, y, sn * 0.5f}, normal, {0.5f + c * 0.5f, 0.5f + sn * 0.5f});
    }
    for (int s = 0; s < segments; ++s) {
        const std::uint32_t a = first + std::uint32_t(s);
        // The angle runs from +X towards +Z, so a disc facing up needs its rim pair swapped to
        // wind clockwise from above.
        if (normal.y > 0.0f)
            builder.Triangle(center, a + 1, a);
        else
            builder.Triangle(center, a, a + 1);
    }
}

std::shared_ptr<Mesh> MakeCylinder()
{
    MeshBuilder builder;
    constexpr int Segments = 24;
    AddLathe(builder, 1, Segments, [](int r, float c, float s) {
        return RingPoint{{c * 0.5f, r == 0 ? 1.0f : -1.0f, s * 0.5f}, {c, 0.0f, s}};
    });
    AddDisc(builder, 1.0f, Vector3::Up(), Segments);
    AddDisc(builder, -1.0f, Vector3::Down(), Segments);
    return builder.Build("Cylinder");
}

std::shared_ptr<Mesh> MakePlane()
{
    MeshBuilder builder;
    constexpr int Cells = 10;
    // Vertices run from (5, 0, 5) with UV (1, 1) down to (-5, 0, -5) with UV (0, 0), 11 per row.
    for (int z = 0; z <= Cells; ++z)
        for (int x = 0; x <= Cells; ++x)
            builder.Add({5.0f - float(x), 0.0f, 5.0f - float(z)}, Vector3::Up(),
                        {1.0f - float(x) / Cells, 1.0f - float(z) / Cells});
    for (int z = 0; z < Cells; ++z) {
        for (int x = 0; x < Cells; ++x) {
            const std::uint32_t a = std::uint32_t(z * (Cells + 1) + x);
            const std::uint32_t b = a + Cells + 1;
            builder.Triangle(a, b, b + 1);
            builder.Triangle(a, b + 1, a + 1);
        }
    }
    return builder.Build("Plane");
}

std::shared_ptr<Mesh> MakeQuad()
{
    MeshBuilder builder;
    AddFace(builder, Vector3::Zero(), Vector3::Back(), {0.5f, 0, 0}, {0, 0.5f, 0});
    return builder.Build("Quad");
}
}  // namespace

const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type)
{
    // The order must match PrimitiveType, whose value is the index. All six are built on the first
    // call and then shared, so editing one changes it for every object that uses it.
    static const std::array<std::shared_ptr<Mesh>, 6> meshes = {MakeSphere(), MakeCapsule(), MakeCylinder(),
                                                                MakeCube(),   MakePlane(),   MakeQuad()};
    return meshes[std::size_t(type)];
}

}  // namespace engine
