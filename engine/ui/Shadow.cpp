/*
 * Adds tinted, offset copies of a mesh ahead of the original in the vertex and index streams, so
 * that they are drawn behind it. Shadow makes one copy and Outline four, one for each diagonal.
 * RememberBuiltState stores the settings a mesh was built with, and IsStale compares them with the
 * current ones to tell when a rebuild is due.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/Mathf.h"

namespace engine {

void Shadow::ModifyMesh(VertexHelper& mesh)
{
    AddShadowCopy(mesh, mesh.GetCurrentVertCount(), mesh.GetCurrentIndexCount(), effectDistance);
}

bool Shadow::IsStale() const
{
    const bool sameColor = builtColor.r == effectColor.r && builtColor.g == effectColor.g &&
                           builtColor.b == effectColor.b && builtColor.a == effectColor.a;
    return !sameColor || builtDistance.x != effectDistance.x || builtDistance.y != effectDistance.y ||
           builtUseAlpha != useGraphicAlpha;
}

void Shadow::RememberBuiltState()
{
    builtColor = effectColor;
    builtDistance = effectDistance;
    builtUseAlpha = useGraphicAlpha;
}

void Shadow::AddShadowCopy(VertexHelper& mesh, int vertexCount, int indexCount, Vector2 offset) const
{
    // The copy goes first so that it is drawn behind the original; the original's indices move up.
    std::vector<UIVertex>& vertices = mesh.Vertices();
    std::vector<std::uint32_t>& indices = mesh.Indices();
    const Color32 tint(effectColor);
    // Taken before the insert below, which shifts the source vertices and may reallocate their
    // storage.
    std::vector<UIVertex> copy(vertices.begin(), vertices.begin() + vertexCount);
    for (UIVertex& vertex : copy) {
        vertex.position.x += offset.x;
        vertex.position.y += offset.y;
        // Integer product scaled back to 0..255: a tint alpha of 128 on a vertex alpha of 128
        // gives 16384 / 255 = 64.
        const std::uint8_t alpha = useGraphicAlpha ? std::uint8_t(int(tint.a) * int(vertex.color.a) / 255) : tint.a;
        vertex.color = {tint.r, tint.g, tint.b, alpha};
    }
    std::vector<std::uint32_t> copyIndices(indices.begin(), indices.begin() + indexCount);
    // Inserting at the front moves every existing vertex, so every index moves too. For a quad,
    // the original's 0..3 become 4..7, while copyIndices keeps 0..3 and so refers to the copy.
    for (std::uint32_t& index : indices)
        index += std::uint32_t(vertexCount);
    vertices.insert(vertices.begin(), copy.begin(), copy.end());
    indices.insert(indices.begin(), copyIndices.begin(), copyIndices.end());
}

void Outline::ModifyMesh(VertexHelper& mesh)
{
    const int vertexCount = mesh.GetCurrentVertCount();
    const int indexCount = mesh.GetCurrentIndexCount();
    // Each copy shifts the stream up by one original; the original always sits at the end.
    const Vector2 d = effectDistance;
    for (Vector2 offset : {Vector2{d.x, d.y}, Vector2{d.x, -d.y}, Vector2{-d.x, d.y}, Vector2{-d.x, -d.y}}) {
        // The original is the last vertexCount vertices: for a quad, start is 0 in the first pass,
        // 4 in the second and 12 in the fourth, which leaves 20 vertices.
        const int start = mesh.GetCurrentVertCount() - vertexCount;
        const int indexStart = mesh.GetCurrentIndexCount() - indexCount;
        std::vector<UIVertex>& vertices = mesh.Vertices();
        std::vector<std::uint32_t>& indices = mesh.Indices();
        const Color32 tint(effectColor);
        std::vector<UIVertex> copy(vertices.begin() + start, vertices.end());
        for (UIVertex& vertex : copy) {
            vertex.position.x += offset.x;
            vertex.position.y += offset.y;
            const std::uint8_t alpha = useGraphicAlpha ? std::uint8_t(int(tint.a) * int(vertex.color.a) / 255) : tint.a;
            vertex.color = {tint.r, tint.g, tint.b, alpha};
        }
        std::vector<std::uint32_t> copyIndices(indices.begin() + indexStart, indices.end());
        // Only the original's indices move, since earlier copies lie before the insertion point.
        // In a quad's second pass the new copy takes over 4..7 and the original moves to 8..11.
        for (auto at = indices.begin() + indexStart; at != indices.end(); ++at)
            *at += std::uint32_t(vertexCount);
        vertices.insert(vertices.begin() + start, copy.begin(), copy.end());
        indices.insert(indices.begin() + indexStart, copyIndices.begin(), copyIndices.end());
    }
}

}  // namespace engine
