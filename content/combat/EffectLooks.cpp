/*
 * Gives combat effects their shared drawing styles: materials that add light or cover the
 * background, and a common fade for particles. The two material makers differ just in the shader
 * name they pass to SoftDisc, which supplies the tint and the soft round texture.
 */
#include "content/combat/EffectLooks.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/ui/Texture.h"

namespace content {
namespace {

std::shared_ptr<engine::Material> SoftDisc(const char* shader, engine::Color color)
{
    auto material = std::make_shared<engine::Material>(shader);
    material->SetColor("_Color", color);
    material->SetMainTexture(engine::Texture2D::DefaultParticleTexture());
    return material;
}

}  // namespace

void DrawBlended(engine::SceneObject& root)
{
    // Reuses a renderer already on the root, so a second call does not stack another one.
    auto* renderer = root.GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) renderer = root.AddComponent<engine::ParticleSystemRenderer>();
    // Replaces the whole material list, so materials set earlier are dropped.
    renderer->sharedMaterials = {std::make_shared<engine::Material>("Particles/Alpha Blended")};
}

void FadeOut(engine::ParticleSystem& particles, float endSize)
{
    particles.colorOverLifetime.enabled = true;
    particles.colorOverLifetime.start = engine::Color::White();
    // Still white, so only the alpha changes and the particles keep their own hue.
    particles.colorOverLifetime.end = {1.0f, 1.0f, 1.0f, 0.0f};
    particles.sizeOverLifetime.enabled = true;
    particles.sizeOverLifetime.start = 1.0f;
    particles.sizeOverLifetime.end = endSize;
}

std::shared_ptr<engine::Material> GlowMaterial(engine::Color color) { return SoftDisc("Particles/Additive", color); }

std::shared_ptr<engine::Material> MarkMaterial(engine::Color color)
{
    return SoftDisc("Particles/Alpha Blended", color);
}

}  // namespace content
