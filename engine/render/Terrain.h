#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

/// The detail settings of a ground the options menu adjusts. Levels build their ground from meshes; this holds
/// the values so that the menu reads back what it set.
class Terrain final : public Behaviour
{
public:
    float detailObjectDensity = 1.0f;    // 0..1, share of grass and small props drawn
    float detailObjectDistance = 80.0f;  // metres up to which they are drawn
    float heightmapPixelError = 5.0f;    // 1..200, coarser ground at higher values
};

}  // namespace engine
