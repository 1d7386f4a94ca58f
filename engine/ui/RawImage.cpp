/*
 * Draws a texture as a single quad over the rect and reports when that quad no longer matches the
 * texture or UV rect it was built from.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"

namespace engine {

UITexture RawImage::GetMainTexture() const
{
    if (!texture) return {};
    return {UITexture::Kind::Texture, texture.get(), nullptr, -1};
}

void RawImage::SetNativeSize()
{
    RectTransform* rect = GetRectTransform();
    if (!texture || !rect) return;
    // With the anchors together the size delta is the size itself: 256 pixels with a UV width of
    // 0.5 give 128.
    rect->SetAnchorMax(rect->GetAnchorMin());
    rect->SetSizeDelta({float(texture->GetWidth()) * uvRect.width, float(texture->GetHeight()) * uvRect.height});
}

void RawImage::OnPopulateMesh(VertexHelper& mesh)
{
    mesh.Clear();
    const RectTransform* rect = GetRectTransform();
    if (!rect) return;
    const Rect area = rect->GetRect();
    const Color32 tint(color);
    mesh.AddVert({area.XMin(), area.YMin(), 0.0f}, tint, {uvRect.XMin(), uvRect.YMin()});
    mesh.AddVert({area.XMin(), area.YMax(), 0.0f}, tint, {uvRect.XMin(), uvRect.YMax()});
    mesh.AddVert({area.XMax(), area.YMax(), 0.0f}, tint, {uvRect.XMax(), uvRect.YMax()});
    mesh.AddVert({area.XMax(), area.YMin(), 0.0f}, tint, {uvRect.XMax(), uvRect.YMin()});
    // Both triangles share the diagonal from bottom-left to top-right and wind the same way.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
}

bool RawImage::IsMeshStale() const
{
    return Graphic::IsMeshStale() || builtTexture != texture.get() || builtUV != uvRect;
}

void RawImage::RememberBuiltState()
{
    Graphic::RememberBuiltState();
    // Kept only for comparison in IsMeshStale; this raw pointer does not keep the texture alive.
    builtTexture = texture.get();
    builtUV = uvRect;
}

}  // namespace engine
