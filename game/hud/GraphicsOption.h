#pragma once
#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class PostProcessingProfile;
class Terrain;
}  // namespace engine

namespace game {

// One list of the graphics options screen: its preference key, the stored value of each entry, its first-run
// default, and what choosing an entry does. An option acts on post-processing profiles, on terrains or on the
// engine's own settings.
struct GraphicsOption
{
    enum class Id
    {
        AntiAliasing,
        AmbientOcclusion,
        ScreenSpaceReflections,
        DepthOfField,
        MotionBlur,
        Bloom,
        ChromaticAberration,
        Vignette,
        Grass,
        Terrain,
        TextureResolution,
        TextureAnistropic,
        Shadows,
        Reflections,
        SoftParticles,
        targetFPS,
        VSync,
        FullScreen
    };
    static constexpr int Count = 18;

    Id id;
    std::string_view key;
    std::vector<std::string_view> values;
    std::optional<std::string_view> firstRunDefault;
    void (*applyToProfile)(engine::PostProcessingProfile&, int entry) = nullptr;
    int (*readFromProfile)(const engine::PostProcessingProfile&) = nullptr;
    void (*applyToTerrain)(engine::Terrain&, int entry) = nullptr;
    void (*applyToEngine)(int entry) = nullptr;

    static const GraphicsOption& Of(Id id);
    // All eighteen, in the order of Id.
    static const std::array<GraphicsOption, Count>& All();

    // The entry whose stored value is `value`; none when it is not one of them.
    std::optional<int> EntryOf(std::string_view value) const;
    bool IsEntry(int entry) const { return entry >= 0 && entry < int(values.size()); }
};

}  // namespace game
