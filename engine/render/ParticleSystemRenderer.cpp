#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::optional<Bounds> ParticleSystemRenderer::GetBounds() const
{
    const auto* system = GetComponent<ParticleSystem>();
    if (!system || system->GetParticleCount() == 0) return std::nullopt;
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform* transform = GetTransform();
    float largest = 0.0f;
    Bounds bounds;
    bool first = true;
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        const Vector3 world = local ? transform->TransformPoint(particle.position) : particle.position;
        if (first) bounds = Bounds(world, Vector3::Zero());
        bounds.Encapsulate(world);
        first = false;
        largest = std::max(largest, particle.size);
    }
    if (local) largest *= transform->GetLossyScale().Magnitude();
    bounds.Expand(largest);
    return bounds;
}

void ParticleSystemRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    const auto* system = GetComponent<ParticleSystem>();
    if (!system || system->GetParticleCount() == 0) return;
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        static const std::shared_ptr<Material> additive = std::make_shared<Material>("Particles/Additive");
        sharedMaterials = {additive};
    }
    if (!mesh) mesh = std::make_shared<Mesh>();
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform* transform = GetTransform();
    const float scale = local ? transform->GetLossyScale().x : 1.0f;

    auto& vertices = mesh->EditVertices();
    auto& uvs = mesh->EditUVs();
    auto& colors = mesh->EditColors();
    auto& triangles = mesh->EditTriangles();
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        const float life = particle.age / particle.lifetime;
        Color color = particle.color;
        if (system->colorOverLifetime.enabled)
            color = color * Color::LerpUnclamped(system->colorOverLifetime.start, system->colorOverLifetime.end, life);
        float size = particle.size * scale;
        if (system->sizeOverLifetime.enabled)
            size *= Mathf::LerpUnclamped(system->sizeOverLifetime.start, system->sizeOverLifetime.end, life);
        const Vector3 center = local ? transform->TransformPoint(particle.position) : particle.position;
        const float angle = particle.rotation * Mathf::Deg2Rad;
        const float c = std::cos(angle) * size * 0.5f, s = std::sin(angle) * size * 0.5f;
        const Vector3 right = view.right * c + view.up * s;
        const Vector3 up = view.up * c - view.right * s;
        const std::uint32_t base = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(),
                        {center - right - up, center - right + up, center + right + up, center + right - up});
        uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        const Color32 packed(color);
        colors.insert(colors.end(), {packed, packed, packed, packed});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
}

}  // namespace engine
