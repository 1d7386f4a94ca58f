#include "engine/render/SkinnedMeshRenderer.h"

#include "engine/core/Log.h"

#include <cstddef>

namespace engine {

std::optional<Bounds> SkinnedMeshRenderer::GetBounds() const
{
    const Mesh* mesh = GetDrawnMesh();
    if (!mesh || mesh->GetVertexCount() == 0) return std::nullopt;
    return TransformBounds(mesh->GetBounds(), GetTransform()->GetLocalToWorldMatrix());
}

void SkinnedMeshRenderer::Collect(const RenderView& /*view*/, std::vector<DrawItem>& out)
{
    if (const Mesh* mesh = GetDrawnMesh()) AddMeshDraws(*mesh, GetTransform()->GetLocalToWorldMatrix(), out);
}

const Mesh* SkinnedMeshRenderer::GetDrawnMesh() const
{
    if (!sharedMesh) return nullptr;
    if (sharedMesh->GetBoneWeights().empty()) return sharedMesh.get();
    // A live copy of the renderer starts without the deformed copy, so it makes its own.
    const bool fresh = copiedFrom != sharedMesh.get() || copiedVersion != sharedMesh->GetVersion() ||
                       copiedBones != bones.size() || (skinnable && !deformed);
    if (fresh) {
        copiedFrom = sharedMesh.get();
        copiedVersion = sharedMesh->GetVersion();
        copiedBones = bones.size();
        skinnable = CanSkin();
        if (skinnable) CopyMesh();
        watched.clear();
        skinMatrices.clear();
    }
    if (!skinnable) return sharedMesh.get();
    if (PosesChanged()) Deform();
    return deformed.Get().get();
}

// A mesh whose weights do not fit its vertices or bones is drawn as it is, with one error line each time it changes.
bool SkinnedMeshRenderer::CanSkin() const
{
    const Mesh& mesh = *sharedMesh;
    const std::size_t poses = mesh.GetBindposes().size();
    std::string fault;
    if (mesh.GetBoneWeights().size() != std::size_t(mesh.GetVertexCount()))
        fault = std::to_string(mesh.GetBoneWeights().size()) + " bone weights for " +
                std::to_string(mesh.GetVertexCount()) + " vertices";
    else if (poses == 0 || bones.size() != poses)
        fault = std::to_string(poses) + " bind poses for " + std::to_string(bones.size()) + " bones";
    else
        for (const BoneWeight& influence : mesh.GetBoneWeights())
            for (std::size_t k = 0; k < influence.boneIndex.size() && fault.empty(); ++k)
                if (influence.weight[k] != 0.0f &&
                    (influence.boneIndex[k] < 0 || std::size_t(influence.boneIndex[k]) >= poses))
                    fault = "a vertex names bone " + std::to_string(influence.boneIndex[k]);
    if (fault.empty()) return true;
    Log::Error("SkinnedMeshRenderer on '" + GetName() + "': mesh '" + mesh.GetName() + "' has " + fault +
               "; it is drawn undeformed.");
    return false;
}

void SkinnedMeshRenderer::CopyMesh() const
{
    const Mesh& source = *sharedMesh;
    if (!deformed) deformed = std::make_shared<Mesh>();
    Mesh& copy = *deformed;
    copy.Clear();
    copy.SetName(source.GetName() + " (skinned)");
    copy.SetVertices(source.GetVertices());
    copy.SetNormals(source.GetNormals());
    copy.SetUVs(source.GetUVs());
    copy.SetColors(source.GetColors());
    copy.SetSubMeshCount(source.GetSubMeshCount());
    for (int i = 0; i < source.GetSubMeshCount(); ++i)
        copy.SetTriangles(source.GetTriangles(i), i);
}

// Compares the transforms' versions first, so that a still body costs no matrix work; then the bones' poses
// relative to the renderer, so that a body moved as a whole is not deformed again.
bool SkinnedMeshRenderer::PosesChanged() const
{
    bool moved = watched.size() != bones.size() + 1;
    if (!moved) {
        moved = watched[0].transform != GetTransform() || watched[0].version != GetTransform()->GetVersion();
        for (std::size_t i = 0; i < bones.size() && !moved; ++i) {
            const Transform* bone = bones[i].Get();
            moved = watched[i + 1].transform != bone || (bone && watched[i + 1].version != bone->GetVersion());
        }
    }
    if (!moved) return false;
    watched.clear();
    watched.push_back({GetTransform(), GetTransform()->GetVersion()});
    for (const Ref<Transform>& bone : bones)
        watched.push_back({bone.Get(), bone ? bone->GetVersion() : 0u});

    const Matrix4x4 toRenderer = GetTransform()->GetWorldToLocalMatrix();
    const std::vector<Matrix4x4>& bindposes = sharedMesh->GetBindposes();
    std::vector<Matrix4x4> matrices(bones.size(), Matrix4x4::Identity());
    for (std::size_t i = 0; i < bones.size(); ++i)
        if (const Transform* bone = bones[i].Get())  // a destroyed bone leaves its vertices where they were bound
            matrices[i] = toRenderer * bone->GetLocalToWorldMatrix() * bindposes[i];
    if (matrices == skinMatrices) return false;
    skinMatrices = std::move(matrices);
    return true;
}

namespace {
// The weighted sum of a vertex's bone matrices, top three rows: one transform per vertex however many bones.
struct Blend
{
    float m[12] = {};  // row-major 3 x 4

    void Add(const Matrix4x4& matrix, float weight)
    {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 4; ++column)
                m[row * 4 + column] += matrix(row, column) * weight;
    }
    Vector3 Point(Vector3 p) const
    {
        return {m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3], m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
    Vector3 Direction(Vector3 d) const
    {
        return {m[0] * d.x + m[1] * d.y + m[2] * d.z, m[4] * d.x + m[5] * d.y + m[6] * d.z,
                m[8] * d.x + m[9] * d.y + m[10] * d.z};
    }
};
}  // namespace

void SkinnedMeshRenderer::Deform() const
{
    const Mesh& source = *sharedMesh;
    const std::vector<Vector3>& vertices = source.GetVertices();
    const std::vector<Vector3>& normals = source.GetNormals();
    const std::vector<BoneWeight>& weights = source.GetBoneWeights();
    std::vector<Vector3>& outVertices = deformed->EditVertices();
    std::vector<Vector3>& outNormals = deformed->EditNormals();
    const bool withNormals = normals.size() == vertices.size() && outNormals.size() == normals.size();
    for (std::size_t v = 0; v < vertices.size(); ++v) {
        Blend blend;
        float total = 0.0f;
        for (std::size_t k = 0; k < 4; ++k) {
            const float weight = weights[v].weight[k];
            if (weight == 0.0f) continue;
            total += weight;
            blend.Add(skinMatrices[std::size_t(weights[v].boneIndex[k])], weight);
        }
        if (total == 0.0f) continue;  // a vertex bound to no bone stays where the copy has it
        outVertices[v] = blend.Point(vertices[v]);
        if (withNormals) outNormals[v] = blend.Direction(normals[v]).Normalized();
    }
    deformed->RecalculateBounds();
    deformed->MarkChanged();
}

}  // namespace engine
