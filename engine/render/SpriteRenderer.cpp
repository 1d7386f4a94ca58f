/*
 * Turns a sprite into a textured quad for drawing. Collect rebuilds the quad's vertices from the
 * current sprite, colour and flip flags on every call, makes sure there is a material, then queues
 * the mesh with the object's transform. GetBounds works out the same extents from the sprite
 * alone, so it needs no earlier Collect.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/ui/Sprite.h"

namespace engine {

SpriteRenderer::SpriteRenderer(const SpriteRenderer& other)
    : Renderer(other), sprite(other.sprite), color(other.color), flipX(other.flipX), flipY(other.flipY)
{
    // The base copy shares the other renderer's generated material. Dropping it makes Collect
    // create one for this copy; otherwise a sprite change on one would retexture both. Assigned
    // materials stay shared.
    if (other.ownMaterial && sharedMaterials.size() == 1 && sharedMaterials.front() == other.ownMaterial)
        sharedMaterials.clear();
}

void SpriteRenderer::Rebuild()
{
    // The sprite must be set here; Collect checks it first.
    if (!mesh) mesh = std::make_shared<Mesh>();
    const Rect rect = sprite->GetRect();
    const float unitsPerPixel = 1.0f / std::max(sprite->GetPixelsPerUnit(), 0.0001f);
    const Vector2 pivot = sprite->GetPivot();
    // The pivot is in pixels and lands on the local origin: a 100 by 50 rect at 100 pixels per
    // unit with pivot (50, 25) spans -0.5..0.5 by -0.25..0.25.
    const float left = -pivot.x * unitsPerPixel, right = (rect.width - pivot.x) * unitsPerPixel;
    const float bottom = -pivot.y * unitsPerPixel, top = (rect.height - pivot.y) * unitsPerPixel;
    const Vector4 uv = sprite->GetOuterUV();
    const float u0 = flipX ? uv.z : uv.x, u1 = flipX ? uv.x : uv.z;
    const float v0 = flipY ? uv.w : uv.y, v1 = flipY ? uv.y : uv.w;
    mesh->EditVertices() = {{left, bottom, 0}, {left, top, 0}, {right, top, 0}, {right, bottom, 0}};
    mesh->EditUVs() = {{u0, v0}, {u0, v1}, {u1, v1}, {u1, v0}};
    const Color32 tint(color);
    mesh->EditColors() = {tint, tint, tint, tint};
    mesh->EditTriangles() = {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2};
    mesh->RecalculateBounds();
    mesh->MarkChanged();
}

std::optional<Bounds> SpriteRenderer::GetBounds() const
{
    if (!sprite) return std::nullopt;
    const Rect rect = sprite->GetRect();
    const float unitsPerPixel = 1.0f / std::max(sprite->GetPixelsPerUnit(), 0.0001f);
    const Vector2 pivot = sprite->GetPivot();
    const Vector3 size{rect.width * unitsPerPixel, rect.height * unitsPerPixel, 0.0f};
    const Vector3 center{(rect.width * 0.5f - pivot.x) * unitsPerPixel, (rect.height * 0.5f - pivot.y) * unitsPerPixel,
                         0.0f};
    return TransformBounds(Bounds(center, size), GetTransform()->GetLocalToWorldMatrix());
}

void SpriteRenderer::Collect(const RenderView& /*view*/, std::vector<DrawItem>& out)
{
    if (!sprite) return;
    Rebuild();
    if (sharedMaterials.empty()) {
        if (!ownMaterial) ownMaterial = std::make_shared<Material>("Sprites/Default");
        sharedMaterials = {ownMaterial};
    }
    // Follows a sprite swapped since the last call, but only on the generated material; an
    // assigned one keeps its own texture.
    if (ownMaterial && sharedMaterials.front() == ownMaterial && ownMaterial->GetMainTexture() != sprite->GetTexture())
        ownMaterial->SetMainTexture(sprite->GetTexture());
    AddMeshDraws(*mesh, GetTransform()->GetLocalToWorldMatrix(), out);
}

}  // namespace engine
