/*
 * Reads and writes the quality options, which live in the RenderSystem; nothing is stored here.
 * The level picks entries from the constant tables, while the other options are set independently
 * of it. The numeric setters clamp before storing, and the getters that derive a number from an
 * option do so anew on each call.
 */
#include "engine/render/QualitySettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {
// The three tables run in parallel with the level as index, so a new level needs an entry in each
// at the same place.
constexpr std::array<const char*, 7> LevelNames = {"Fastest",   "Fast",      "Simple", "Good",
                                                   "Beautiful", "Fantastic", "Ultra"};
constexpr std::array<int, 7> LevelPixelLights = {0, 1, 1, 2, 3, 4, 4};
constexpr std::array<int, 7> LevelAntiAliasing = {0, 0, 0, 2, 2, 4, 4};
}  // namespace

int QualitySettings::GetLevelCount() { return int(LevelNames.size()); }

std::string QualitySettings::GetLevelName(int level)
{
    // Checked on both sides because callers may pass any number; outside the levels the name is
    // empty.
    return level >= 0 && level < GetLevelCount() ? LevelNames[std::size_t(level)] : "";
}

int QualitySettings::GetQualityLevel() { return RenderSystem::Get().quality.level; }

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/)
{
    // The stored level indexes the tables without another check, so it must stay within 0..6: 9
    // becomes 6 and -1 becomes 0. The second parameter has no effect.
    const int clamped = std::clamp(level, 0, GetLevelCount() - 1);
    if (clamped != level)
        Log::Error("Quality level " + std::to_string(level) + " does not exist; level " + std::to_string(clamped) +
                   " is used.");
    RenderSystem::Get().quality.level = clamped;
}

int QualitySettings::GetPixelLightCount() { return LevelPixelLights[std::size_t(GetQualityLevel())]; }
// Level 2 is "Simple" in LevelNames; inserting a level below it would shift this limit.
bool QualitySettings::GetCostlyEffects() { return GetQualityLevel() >= 2; }
int QualitySettings::GetAntiAliasing() { return LevelAntiAliasing[std::size_t(GetQualityLevel())]; }

int QualitySettings::GetVSyncCount() { return RenderSystem::Get().quality.vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { RenderSystem::Get().quality.vSyncCount = std::clamp(count, 0, 4); }
int QualitySettings::GetMasterTextureLimit() { return RenderSystem::Get().quality.masterTextureLimit; }

void QualitySettings::SetMasterTextureLimit(int limit)
{
    RenderSystem::Get().quality.masterTextureLimit = std::clamp(limit, 0, 3);
}

AnisotropicFiltering QualitySettings::GetAnisotropicFiltering()
{
    return RenderSystem::Get().quality.anisotropicFiltering;
}

void QualitySettings::SetAnisotropicFiltering(AnisotropicFiltering mode)
{
    RenderSystem::Get().quality.anisotropicFiltering = mode;
}

ShadowResolution QualitySettings::GetShadowResolution() { return RenderSystem::Get().quality.shadowResolution; }

void QualitySettings::SetShadowResolution(ShadowResolution resolution)
{
    RenderSystem::Get().quality.shadowResolution = resolution;
}

// Each step doubles the side: Low is 512, High is 512 << 2 = 2048. The clamp keeps the shift
// within 0..3 even for a stored value outside the enum.
int QualitySettings::GetShadowMapSize() { return 512 << std::clamp(int(GetShadowResolution()), 0, 3); }

int QualitySettings::GetAnisotropicLevel()
{
    switch (GetAnisotropicFiltering()) {
    case AnisotropicFiltering::Disable:
        return 1;
    case AnisotropicFiltering::Enable:
        return 4;
    case AnisotropicFiltering::ForceEnable:
        return 16;
    }
    // Reached only when the stored value is none of the named modes; it then counts as disabled.
    return 1;
}

bool QualitySettings::GetRealtimeReflectionProbes() { return RenderSystem::Get().quality.realtimeReflectionProbes; }
void QualitySettings::SetRealtimeReflectionProbes(bool on)
{
    RenderSystem::Get().quality.realtimeReflectionProbes = on;
}
bool QualitySettings::GetSoftParticles() { return RenderSystem::Get().quality.softParticles; }
void QualitySettings::SetSoftParticles(bool on) { RenderSystem::Get().quality.softParticles = on; }

}  // namespace engine
