#pragma once
#include <recastnavigation/DetourTileCache.h>
#include <recastnavigation/DetourTileCacheBuilder.h>

// Pieces the tile cache needs at build time and at run time alike. Included only by the module's .cpp files.
namespace engine::nav_detail {

/// Polygon flag every walkable polygon carries; the default query filter asks for it.
inline constexpr unsigned short WalkFlag = 0x01;

/// Stores layers as they are. Layers are small and decompressing them is on the carving path, so the copy wins.
struct IdentityCompressor final : dtTileCacheCompressor
{
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

/// Gives walkable polygons the walk flag; carved ones have the null area and no flag.
struct WalkFlagProcess final : dtTileCacheMeshProcess
{
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

}  // namespace engine::nav_detail
