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

/// The engine's quality options. Levels 0..6 ("Fastest" .. "Ultra") set the pixel light count and leave out the
/// costly post-processing effects below level 2; the rest are kept for the options menu to read back and are
/// applied where this renderer has the feature (vertical sync).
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
    /// Multisampling the level asks for (0, 2 or 4). The GL backend draws without it: anti-aliasing is the
    /// post-processing stack's pass.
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
    static bool GetRealtimeReflectionProbes();
    static void SetRealtimeReflectionProbes(bool on);
    static bool GetSoftParticles();
    static void SetSoftParticles(bool on);
};

}  // namespace engine
