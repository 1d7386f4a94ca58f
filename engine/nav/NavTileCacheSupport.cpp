/*
 * Supplies two callbacks to the tile cache: a compressor that copies bytes unchanged, and a step
 * that turns polygon areas into the flags queries filter by.
 */
#include "engine/nav/NavTileCacheSupport.h"

#include <recastnavigation/DetourNavMeshBuilder.h>

#include <cstring>

namespace engine::nav_detail {

dtStatus IdentityCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                      const int maxCompressedSize, int* compressedSize)
{
    // Checked before the copy, so a failure writes neither the data nor the size.
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, std::size_t(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

dtStatus IdentityCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize)
{
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, std::size_t(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

void WalkFlagProcess::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags)
{
    // Writes a flag for each polygon, zero included: the walkable area gets 0x01, any other area
    // gets 0 and so fails a filter that asks for the walk flag.
    for (int i = 0; i < params->polyCount; ++i)
        polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? WalkFlag : 0;
}

}  // namespace engine::nav_detail
