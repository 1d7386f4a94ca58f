#pragma once
#include <string>

namespace engine {

enum class AnisotropicFiltering
{
    Disable,
    Enable,
    ForceEnable
};

enum class ShadowResolution
{
    Low,
    Medium,
    High,
    VeryHigh
};

/// The engine's quality options. Levels 0..6 ("Fastest" .. "Ultra") set the pixel light count and multisampling
/// and leave out the costly effects below level 2. The GL backend applies the texture limit, anisotropic filtering,
/// the shadow resolution, soft particles and real-time reflection probes.
class QualitySettings
{
public:
    static int GetLevelCount();
    static std::string GetLevelName(int level);
    static int GetQualityLevel();
    /// An index outside the levels is clamped, with an error line.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// Point lights per draw at this level.
    static int GetPixelLightCount();
    /// Whether the level draws the costly extras (bloom, depth of field, ambient occlusion, reflections, motion blur,
    /// shadows in render textures): from level 2 ("Simple") up.
    static bool GetCostlyEffects();
    /// Multisampling the level asks for (0, 2 or 4): the GL backend multisamples the screen's cameras.
    static int GetAntiAliasing();

    static int GetVSyncCount();
    static void SetVSyncCount(int count);
    /// 0 full-size textures, 1 half, 2 quarter.
    static int GetMasterTextureLimit();
    static void SetMasterTextureLimit(int limit);
    static AnisotropicFiltering GetAnisotropicFiltering();
    static void SetAnisotropicFiltering(AnisotropicFiltering mode);
    static ShadowResolution GetShadowResolution();
    static void SetShadowResolution(ShadowResolution resolution);
    /// Pixels on a side of the directional light's shadow map at the shadow resolution: 512 .. 4096.
    static int GetShadowMapSize();
    /// The most anisotropic samples scene textures take: 1 disabled, 4 enabled, 16 forced.
    static int GetAnisotropicLevel();
    static bool GetRealtimeReflectionProbes();
    static void SetRealtimeReflectionProbes(bool on);
    static bool GetSoftParticles();
    static void SetSoftParticles(bool on);
};

}  // namespace engine
