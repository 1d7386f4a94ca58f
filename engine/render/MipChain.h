#pragma once
#include "engine/core/Color.h"

#include <cstdint>
#include <vector>

namespace engine {

class Texture2D;

/// A texture's smaller copies for the CPU rasteriser, each half the one before (2 x 2 texels averaged) down to one
/// texel: a surface far away samples the level whose texels are about its pixels' size, so it does not shimmer.
class MipChain
{
public:
    struct Level
    {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;
    };

    explicit MipChain(const Texture2D& texture);

    /// The texture's version the levels were made from.
    std::uint64_t GetVersion() const { return version; }
    /// Levels below the texture itself: GetLevel(1) is the half-size one.
    int GetLevelCount() const { return int(levels.size()) + 1; }
    const Level& GetLevel(int level) const { return levels[std::size_t(level - 1)]; }

private:
    std::vector<Level> levels;
    std::uint64_t version = 0;
};

}  // namespace engine
