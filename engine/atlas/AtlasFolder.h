#pragma once
#include <filesystem>

namespace engine {

/// Where the build put the packed atlases (`<Atlas>.json` and its page PNGs): SH_ATLAS_DIR when set; else the
/// folder "atlases" beside the executable's folder (<exe dir>/../atlases: <build>/atlases for the game in
/// <build>/app), or the nearest one further up, so test programs deep in a build tree find their tree's atlases.
/// An installed game (<prefix>/bin/steelhorde) reads <prefix>/share/SteelHorde/atlases. With none found,
/// <exe dir>/../atlases. Read at every call, so a test may point it elsewhere.
class AtlasFolder
{
public:
    static std::filesystem::path Get();
    /// The search of Get() without the environment, from the given executable folder.
    static std::filesystem::path Find(const std::filesystem::path& executableFolder);
};

}  // namespace engine
