/*
 * Appends triangles and quads to the mesh's buffers, taking the indices as given.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::AddTriangle(int index0, int index1, int index2)
{
    indices.push_back(std::uint32_t(index0));
    indices.push_back(std::uint32_t(index1));
    indices.push_back(std::uint32_t(index2));
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad)
{
    // Taken before the vertices go in: with 8 already present the triangles are 8, 9, 10 and 10,
    // 11, 8.
    const int start = GetCurrentVertCount();
    for (const UIVertex& vertex : quad)
        vertices.push_back(vertex);
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

}  // namespace engine
