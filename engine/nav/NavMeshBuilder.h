#pragma once
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTileSet.h"

namespace engine {

/// Voxelises level geometry into tile layers. Pure and slow (tens of milliseconds for a battle level): callers go
/// through NavBuildCache so that a reload of the same level does not build again.
class NavMeshBuilder
{
public:
    /// Settings out of range are logged and clamped. Geometry with nothing walkable gives a set with no layers.
    static NavTileSet Build(const NavGeometry& geometry, const NavBuildSettings& settings);
    /// The settings Build really uses (the clamped ones); the cache keys on these.
    static NavBuildSettings Sanitize(const NavBuildSettings& settings);
};

}  // namespace engine
