#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// Draws a copy of its graphic's mesh behind it, offset by effectDistance in effectColor.
class Shadow : public BaseMeshEffect
{
public:
    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f};
    bool useGraphicAlpha = true;  // the copy's alpha is multiplied by each vertex's own

    void ModifyMesh(VertexHelper& mesh) override;
    bool IsStale() const override;
    void RememberBuiltState() override;

protected:
    /// Puts a tinted, offset copy of vertices [start, end) and their triangles in front of the stream.
    void AddShadowCopy(VertexHelper& mesh, int vertexCount, int indexCount, Vector2 offset) const;

private:
    Color builtColor;
    Vector2 builtDistance;
    bool builtUseAlpha = true;
};

/// A shadow in four directions, outlining the graphic.
class Outline : public Shadow
{
public:
    void ModifyMesh(VertexHelper& mesh) override;
};

}  // namespace engine
