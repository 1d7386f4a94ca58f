// One skinned body of 2,000 vertices on 16 bones, two bones per vertex: the cost of deforming it after a bone moved,
// and of asking for it when only the whole body moved (the check that skips the work).
#include "engine/core/Engine.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using engine::Vector3;

constexpr int BoneCount = 16;
constexpr int Rings = 125;
constexpr int Sides = 16;  // 125 x 16 = 2,000 vertices

// A tube up a chain of bones one unit apart, each ring shared between the two bones around it.
engine::SkinnedMeshRenderer* BuildBody()
{
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    std::vector<engine::Transform*> bones;
    // Each bone hangs from the one before and the first from the body, so turning a bone carries
    // all those above it and moving the body carries the whole chain.
    engine::Transform* parent = body->GetTransform();
    for (int i = 0; i < BoneCount; ++i) {
        engine::Transform* bone = engine::SceneObject::Create("Bone")->GetTransform();
        bone->SetParent(parent, false);
        // Bone 0 sits at the body's origin and the rest one unit above their parent, which puts
        // bone i at height i.
        bone->SetLocalPosition({0, i == 0 ? 0.0f : 1.0f, 0});
        bones.push_back(bone);
        parent = bone;
    }
    std::vector<Vector3> vertices, normals;
    std::vector<engine::BoneWeight> weights;
    for (int r = 0; r < Rings; ++r) {
        // Spreads the rings over heights 0 to 15. Ring 62 is at 62 * 15 / 124 = 7.5, so it is
        // shared half and half by bones 7 and 8.
        const float height = float(r) * float(BoneCount - 1) / float(Rings - 1);
        // The top ring is at height 15, and without the clamp lower + 1 would name a bone 16 that
        // does not exist. Clamped to 14, its share is 1 and bone 15 takes all the weight.
        const int lower = std::min(int(height), BoneCount - 2);
        const float share = height - float(lower);
        for (int s = 0; s < Sides; ++s) {
            const float angle = 6.2831853f * float(s) / Sides;
            vertices.emplace_back(std::cos(angle) * 0.2f, height, std::sin(angle) * 0.2f);
            normals.emplace_back(std::cos(angle), 0.0f, std::sin(angle));
            weights.push_back({{lower, lower + 1, 0, 0}, {1 - share, share, 0, 0}});
        }
    }
    std::vector<std::uint32_t> triangles;
    for (int r = 0; r + 1 < Rings; ++r)
        for (int s = 0; s < Sides; ++s) {
            // The modulo closes the tube: on side 15, b wraps back to side 0 of the same ring.
            const auto a = std::uint32_t(r * Sides + s), b = std::uint32_t(r * Sides + (s + 1) % Sides);
            triangles.insert(triangles.end(), {a, b, a + Sides, b, b + Sides, a + Sides});
        }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetNormals(std::move(normals));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetBoneWeights(std::move(weights));
    std::vector<engine::Matrix4x4> bindposes;
    // Taken while the body and bones are still at rest, so the undisturbed pose deforms nothing.
    // The order must match skin->bones and the weight indices.
    for (engine::Transform* bone : bones)
        bindposes.push_back(bone->GetLocalToWorldMatrix().Inverse());
    mesh->SetBindposes(std::move(bindposes));
    auto* skin = body->AddComponent<engine::SkinnedMeshRenderer>();
    skin->sharedMesh = mesh;
    skin->bones.assign(bones.begin(), bones.end());
    return skin;
}

void Skin(benchmark::State& state, bool boneMoves)
{
    engine::Log::SetEchoToStderr(false);
    engine::Engine engine(std::make_unique<engine::ManualFrameClock>());
    engine::SkinnedMeshRenderer* skin = BuildBody();
    // Bone 8 of 16, so a bend moves roughly the upper half of the tube.
    engine::Transform* bend = skin->bones[BoneCount / 2].Get();
    engine::Transform* body = skin->GetTransform();
    float angle = 0.0f;
    for (auto _ : state) {
        // Changes in every iteration, so each write gives the transform a new value.
        angle += 1.0f;
        if (boneMoves)
            bend->SetLocalEulerAngles({0, 0, angle});
        else
            body->SetPosition({angle, 0, 0});
        // Asking for the drawn mesh is the step being measured; the transform write before it is
        // timed in both variants.
        benchmark::DoNotOptimize(skin->GetDrawnMesh());
    }
    // Counts 2,000 vertices per iteration, even when only the body moved, so the two rates compare
    // directly.
    state.SetItemsProcessed(state.iterations() * Rings * Sides);
}

void BoneMoved(benchmark::State& state) { Skin(state, true); }
BENCHMARK(BoneMoved)->Unit(benchmark::kMicrosecond);

void BodyMovedWhole(benchmark::State& state) { Skin(state, false); }
BENCHMARK(BodyMovedWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
