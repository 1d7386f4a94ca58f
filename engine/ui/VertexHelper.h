#pragma once
#include "engine/ui/UIVertex.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace engine {

/// The mesh a graphic fills in OnPopulateMesh and mesh effects rework in ModifyMesh: vertices and triangles by
/// index. Its buffers are kept between rebuilds, so rebuilding does not allocate once they have grown.
class VertexHelper
{
public:
    void Clear()
    {
        vertices.clear();
        indices.clear();
    }
    int GetCurrentVertCount() const { return int(vertices.size()); }
    int GetCurrentIndexCount() const { return int(indices.size()); }

    void AddVert(Vector3 position, Color32 color, Vector2 uv) { vertices.push_back({position, color, uv}); }
    void AddVert(const UIVertex& vertex) { vertices.push_back(vertex); }
    void AddTriangle(int index0, int index1, int index2);
    /// Four vertices in order (e.g. bottom-left, top-left, top-right, bottom-right) as two triangles.
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);

    UIVertex PopulateUIVertex(int index) const { return vertices.at(std::size_t(index)); }
    void SetUIVertex(const UIVertex& vertex, int index) { vertices.at(std::size_t(index)) = vertex; }

    std::span<const UIVertex> GetVertices() const { return vertices; }
    std::span<UIVertex> GetVertices() { return vertices; }
    std::span<const std::uint32_t> GetIndices() const { return indices; }
    /// Direct access for effects that rewrite the whole stream.
    std::vector<UIVertex>& Vertices() { return vertices; }
    std::vector<std::uint32_t>& Indices() { return indices; }

private:
    std::vector<UIVertex> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
