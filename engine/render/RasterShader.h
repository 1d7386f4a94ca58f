#pragma once
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

/// One pixel of a triangle as the CPU rasteriser hands it to a pixel shader.
struct RasterFragment
{
    Color color;  // the vertex colour times the sampled texture (and its tattoo layer)
    Vector2 uv;   // the mesh's own, before the texture's offset and scale
    Vector3 world;
    Vector3 normal;  // interpolated, not normalised
    // The triangle's directions of rising u and v on its surface; zero where its UVs are degenerate.
    Vector3 tangent;
    Vector3 bitangent;
};

/// What a triangle's pixels look like when a vertex colour cannot carry it: normal maps, highlights, glows.
class RasterShader
{
public:
    virtual ~RasterShader() = default;
    virtual Color Shade(const RasterFragment& fragment) const = 0;
};

}  // namespace engine
