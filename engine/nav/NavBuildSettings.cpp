/*
 * Chains the settings that shape a built mesh through the shared hash into one 64-bit value.
 */
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavHash.h"

#include <initializer_list>

namespace engine {

std::uint64_t NavBuildSettings::Hash() const
{
    using nav_detail::HashValue;
    std::uint64_t hash = nav_detail::HashSeed;
    // Order counts: rearranging this list changes the hash, and existing cache files are no longer
    // found.
    for (const float value :
         {agentRadius, agentHeight, agentClimb, agentSlope, cellSize, cellHeight, maxSimplificationError})
        hash = HashValue(hash, value);
    return HashValue(hash, tileSize);  // maxObstacles only sizes the runtime pool
}

}  // namespace engine
