/*
 * Turns the live particles of the ParticleSystem on the same object into quads. ForEachQuad works
 * out corners and colour for whatever right and up it is given, and the two drawing paths differ
 * in the axes they pass and where they put the result. Collect uses the view's axes and refills
 * the renderer's own mesh, while BuildCanvasMesh uses the canvas's axes and appends to the
 * canvas's mesh. Collect gives way under a canvas whose root is not in world space, so such
 * particles are not drawn by the cameras as well.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Texture.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace engine {

// Boxes the particle centres in world space, then widens the box by the largest particle size.
// With no system or no live particles there is no box at all, rather than an empty one at some
// position.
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
        // The box starts as a point at the first particle, so the default box's own position never
        // enters the result.
        if (first) bounds = Bounds(world, Vector3::Zero());
        bounds.Encapsulate(world);
        first = false;
        largest = std::max(largest, particle.size);
    }
    // Sizes are in local units here but the box is in world units. The length of the scale vector
    // is never less than its x, which ForEachQuad uses: a scale of (1, 1, 1) gives about 1.73
    // against 1.
    if (local) largest *= transform->GetLossyScale().Magnitude();
    bounds.Expand(largest);
    return bounds;
}

const Material& ParticleSystemRenderer::DrawMaterial()
{
    // An empty first slot replaces the whole material list. The additive material is one static
    // instance shared by the renderers that fall back to it, so a change made to it shows on them
    // all.
    if (sharedMaterials.empty() || !sharedMaterials.front()) {
        static const std::shared_ptr<Material> additive = std::make_shared<Material>("Particles/Additive");
        sharedMaterials = {additive};
    }
    return *sharedMaterials.front();
}

template <class Visit>
void ParticleSystemRenderer::ForEachQuad(Vector3 right, Vector3 up, Visit&& visit) const
{
    const auto* system = GetComponent<ParticleSystem>();
    if (!system) return;
    const bool local = system->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform* transform = GetTransform();
    // Only the x scale sizes the quads, so they stay square under an uneven scale; the centres
    // still follow the full transform.
    const float scale = local ? transform->GetLossyScale().x : 1.0f;
    for (const ParticleSystem::Particle& particle : system->GetParticles()) {
        // Runs from 0 at birth to 1 at the end of the lifetime: age 2 of 5 gives 0.4, two fifths
        // of the way from start to end in both blends below.
        const float life = particle.age / particle.lifetime;
        Quad quad;
        quad.color = particle.color;
        if (system->colorOverLifetime.enabled)
            quad.color =
                quad.color * Color::LerpUnclamped(system->colorOverLifetime.start, system->colorOverLifetime.end, life);
        float size = particle.size * scale;
        if (system->sizeOverLifetime.enabled)
            size *= Mathf::LerpUnclamped(system->sizeOverLifetime.start, system->sizeOverLifetime.end, life);
        const Vector3 center = local ? transform->TransformPoint(particle.position) : particle.position;
        const float angle = particle.rotation * Mathf::Deg2Rad;
        // Half the size goes in here, so across and along reach from the centre to the edges. Size
        // 2 with no rotation gives c = 1 and s = 0, hence corners at center ± right ± up. A
        // positive rotation turns the quad from right towards up.
        const float c = std::cos(angle) * size * 0.5f, s = std::sin(angle) * size * 0.5f;
        const Vector3 across = right * c + up * s;
        const Vector3 along = up * c - right * s;
        // The texture coordinates and triangle indices in Collect and BuildCanvasMesh rely on this
        // corner order.
        quad.corners[0] = center - across - along;
        quad.corners[1] = center - across + along;
        quad.corners[2] = center + across + along;
        quad.corners[3] = center + across - along;
        visit(quad);
    }
}

void ParticleSystemRenderer::Collect(const RenderView& view, std::vector<DrawItem>& out)
{
    const auto* system = GetComponent<ParticleSystem>();
    if (!system || system->GetParticleCount() == 0) return;
    if (const Canvas* canvas = FindCanvasOf(*GetSceneObject());
        canvas && const_cast<Canvas*>(canvas)->GetRootCanvas()->renderMode != RenderMode::WorldSpace)
        return;  // its canvas draws it
    // Called for its side effect: the first material slot must be filled before the draws are
    // added.
    DrawMaterial();
    if (!mesh) mesh = std::make_shared<Mesh>();
    auto& vertices = mesh->EditVertices();
    auto& uvs = mesh->EditUVs();
    auto& colors = mesh->EditColors();
    auto& triangles = mesh->EditTriangles();
    // The quads face this one view, so the geometry is rebuilt on each call.
    vertices.clear();
    uvs.clear();
    colors.clear();
    triangles.clear();
    ForEachQuad(view.right, view.up, [&](const Quad& quad) {
        // Taken before the corners are added, so it is the index of this quad's first vertex. The
        // second quad has base 4 and the triangles 4, 5, 6 and 4, 6, 7.
        const std::uint32_t base = std::uint32_t(vertices.size());
        vertices.insert(vertices.end(), std::begin(quad.corners), std::end(quad.corners));
        uvs.insert(uvs.end(), {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)});
        const Color32 packed(quad.color);
        colors.insert(colors.end(), {packed, packed, packed, packed});
        triangles.insert(triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
    mesh->RecalculateBounds();
    mesh->MarkChanged();
    const std::size_t first = out.size();
    // ForEachQuad already gives world positions; the object's own matrix would move them a second
    // time.
    AddMeshDraws(*mesh, Matrix4x4::Identity(), out);
    // The list may already hold other renderers' items, so only those added just now are marked.
    for (std::size_t i = first; i < out.size(); ++i) {
        out[i].softParticle = true;
        out[i].fallbackTexture = Texture2D::DefaultParticleTexture().get();
    }
}

void ParticleSystemRenderer::BuildCanvasMesh(const Matrix4x4& canvasToWorld, CanvasEffectMesh& out)
{
    const Material& material = DrawMaterial();
    const bool additive = material.GetShader()->GetKind() == ShaderKind::Additive;
    // The material's tint as the cameras' shaders apply it.
    Color tint = material.GetColor("_Color");
    // The doubling makes a _TintColor of 0.5 neutral, since 0.5 * 2 = 1.
    if (additive && material.HasProperty("_TintColor")) tint = tint * material.GetColor("_TintColor") * 2.0f;
    out.additive = additive;
    const std::shared_ptr<Texture> texture = material.GetMainTexture();
    out.texture = {UITexture::Kind::Texture, texture ? texture.get() : Texture2D::DefaultParticleTexture().get()};
    const Vector2 offset = material.GetMainTextureOffset(), scale = material.GetMainTextureScale();
    static constexpr Vector2 Corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Normalized so that only the canvas's directions count: with a canvas scale of 0.01 the axes
    // still have length 1 and the particles keep their size.
    const Vector3 right = canvasToWorld.MultiplyVector(Vector3::Right()).Normalized();
    const Vector3 up = canvasToWorld.MultiplyVector(Vector3::Up()).Normalized();
    ForEachQuad(right, up, [&](const Quad& quad) {
        // The output may already hold vertices, so indices count from its current end.
        const auto base = std::uint32_t(out.vertices.size());
        const Color32 packed(quad.color * tint);
        for (int k = 0; k < 4; ++k)
            out.vertices.push_back({quad.corners[k], packed, Vector2::Scale(Corners[k], scale) + offset});
        out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    });
}

}  // namespace engine
