#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"

#include <memory>
#include <vector>

namespace render_test {

// An unlit quad skinned wholly to one bone of a body at `at`: moving the bone moves the quad, the body stays.
// Returns the bone.
inline engine::Transform* BuildSkinnedQuad(engine::Vector3 at, engine::Color color)
{
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    body->GetTransform()->SetPosition(at);
    engine::Transform* bone = engine::SceneObject::Create("Bone")->GetTransform();
    bone->SetParent(body->GetTransform(), false);
    const auto& quad = *engine::GetPrimitiveMesh(engine::PrimitiveType::Quad);
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(quad.GetVertices());
    mesh->SetTriangles(quad.GetTriangles());
    mesh->SetBoneWeights(std::vector<engine::BoneWeight>(quad.GetVertices().size(), {{0, 0, 0, 0}, {1, 0, 0, 0}}));
    mesh->SetBindposes({engine::Matrix4x4::Identity()});
    auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->sharedMesh = mesh;
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    material->SetMainColor(color);
    skinned->sharedMaterials = {material};
    skinned->bones = {bone};
    return bone;
}

}  // namespace render_test
