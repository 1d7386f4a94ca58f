/*
 * Keeps a renderer's material slots and turns a mesh into draw items. A flag per slot tells a
 * private copy from a shared material: the getters for editable materials copy a shared one on
 * first use, and replacing the first material sets its flag anew. Enabling and disabling add the
 * renderer to RenderSystem and remove it, and RenderSystem's frame number also decides visibility.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::shared_ptr<Material> Renderer::GetSharedMaterial() const
{
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    if (sharedMaterials.empty())
        sharedMaterials.push_back(std::move(material));
    else
        sharedMaterials.front() = std::move(material);
    // The new material counts as shared, so the next GetMaterial copies it before its caller can
    // edit it.
    if (!ownsMaterial.empty()) ownsMaterial.front() = false;
}

std::shared_ptr<Material> Renderer::GetMaterial()
{
    if (sharedMaterials.empty() || !sharedMaterials.front()) return nullptr;
    // sharedMaterials is public and may have changed length; the flags must match it before a slot
    // is read, and added slots start as shared.
    ownsMaterial.resize(sharedMaterials.size(), false);
    if (!ownsMaterial.front()) {
        auto copy = std::make_shared<Material>(*sharedMaterials.front());
        copy->SetName(copy->GetName() + " (Instance)");
        sharedMaterials.front() = std::move(copy);
        ownsMaterial.front() = true;
    }
    return sharedMaterials.front();
}

void Renderer::SetMaterial(std::shared_ptr<Material> material)
{
    SetSharedMaterial(std::move(material));
    // Marked as owned after SetSharedMaterial, which clears the flag, so GetMaterial returns this
    // very object and makes no copy.
    ownsMaterial.resize(sharedMaterials.size(), false);
    ownsMaterial.front() = true;
}

std::vector<std::shared_ptr<Material>> Renderer::GetMaterials()
{
    ownsMaterial.resize(sharedMaterials.size(), false);
    for (std::size_t i = 0; i < sharedMaterials.size(); ++i) {
        if (ownsMaterial[i] || !sharedMaterials[i]) continue;
        auto copy = std::make_shared<Material>(*sharedMaterials[i]);
        copy->SetName(copy->GetName() + " (Instance)");
        sharedMaterials[i] = std::move(copy);
        ownsMaterial[i] = true;
    }
    return sharedMaterials;
}

bool Renderer::IsVisible() const { return visibleFrame != 0 && visibleFrame == RenderSystem::Get().GetRenderedFrame(); }

void Renderer::OnEnable() { RenderSystem::Get().Register(*this); }

void Renderer::OnDisable() { RenderSystem::Get().Unregister(*this); }

void Renderer::AddMeshDraws(const Mesh& mesh, const Matrix4x4& localToWorld, std::vector<DrawItem>& out) const
{
    if (sharedMaterials.empty()) return;
    // The longer list decides: 3 submeshes with 2 materials give the pairs (0,0), (1,1), (2,1),
    // and 1 submesh with 2 materials gives (0,0), (0,1), the same triangles drawn twice.
    const int draws = std::max(mesh.GetSubMeshCount(), int(sharedMaterials.size()));
    for (int i = 0; i < draws; ++i) {
        const Material* material = sharedMaterials[std::size_t(std::min(i, int(sharedMaterials.size()) - 1))].get();
        if (!material) continue;
        const int submesh = std::min(i, mesh.GetSubMeshCount() - 1);
        if (mesh.GetTriangles(submesh).empty()) continue;
        DrawItem item;
        item.mesh = &mesh;
        item.submesh = submesh;
        item.material = material;
        item.localToWorld = localToWorld;
        out.push_back(item);
    }
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld)
{
    const Vector3 center = localToWorld.MultiplyPoint3x4(local.center);
    Vector3 extents;
    // Absolute matrix entries give the farthest reach of a corner along each world axis: a quarter
    // turn about z takes extents (1, 2, 3) to (2, 1, 3).
    for (int row = 0; row < 3; ++row) {
        float sum = 0.0f;
        for (int column = 0; column < 3; ++column)
            sum += std::fabs(localToWorld(row, column)) * (column == 0   ? local.extents.x
                                                           : column == 1 ? local.extents.y
                                                                         : local.extents.z);
        (row == 0 ? extents.x : row == 1 ? extents.y : extents.z) = sum;
    }
    return Bounds(center, extents * 2.0f);
}

}  // namespace engine
