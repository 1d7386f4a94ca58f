/*
 * Looks up the fixed tables with bounds checks and repairs stored settings in place. A lookup
 * answers an index outside its table with no value, and the picture check uses that to recognise a
 * bad preset number. CheckRanges takes its fallback values from one default-built SystemData, so a
 * repaired setting equals that of a fresh save.
 */
#include "game/hud/SettingRules.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"
#include "game/framework/save/SystemData.h"

#include <cmath>
#include <string>

namespace game {
namespace {
const SystemData& Defaults()
{
    static const SystemData defaults;
    return defaults;
}

// Both ends count as valid, while NaN and the infinities fail.
bool IsUnitValue(float value) { return std::isfinite(value) && value >= 0.0f && value <= 1.0f; }

void CheckUnitValue(float& value, float fallback, const char* name)
{
    if (IsUnitValue(value)) return;
    engine::Log::Info(std::string("Setting ") + name + " " + engine::format::General(value) +
                      " is out of range; the default " + engine::format::General(fallback) + " is used.");
    value = fallback;
}

void CheckPicture(SystemData& settings)
{
    // The preset is repaired first, since the level check below takes its fallback from it.
    if (!SettingRules::PresetOf(settings.PrictureMass)) {
        engine::Log::Info("Setting PrictureMass " + std::to_string(settings.PrictureMass) +
                          " is not a preset; the default " + std::to_string(Defaults().PrictureMass) + " is used.");
        settings.PrictureMass = Defaults().PrictureMass;
        settings.IntPricture = Defaults().IntPricture;
    }
    // The level may differ from the preset's own as long as the engine has it. With 7 levels (0 to
    // 6), preset 1 and a stored level 9 end at level 4.
    if (settings.IntPricture >= 0 && settings.IntPricture < engine::QualitySettings::GetLevelCount()) return;
    const int level = SettingRules::PresetOf(settings.PrictureMass)->qualityLevel;
    engine::Log::Info("Setting IntPricture " + std::to_string(settings.IntPricture) +
                      " is not a quality level; the preset's level " + std::to_string(level) + " is used.");
    settings.IntPricture = level;
}
}  // namespace

std::optional<SettingRules::PicturePreset> SettingRules::PresetOf(int prictureMass)
{
    // The sign is checked before the cast, which would turn -1 into a huge index.
    if (prictureMass < 0 || prictureMass >= int(PicturePresets.size())) return std::nullopt;
    return PicturePresets[std::size_t(prictureMass)];
}

std::optional<int> SettingRules::LanguageCodeOf(int entry)
{
    if (entry < 0 || entry >= int(LanguageCodes.size())) return std::nullopt;
    return LanguageCodes[std::size_t(entry)];
}

std::optional<int> SettingRules::EntryOfLanguage(int code)
{
    // Code 10 is found at entry 2, the English one; code 2 gives none.
    for (std::size_t i = 0; i < LanguageCodes.size(); ++i)
        if (LanguageCodes[i] == code) return int(i);
    return std::nullopt;
}

void SettingRules::CheckRanges(SystemData& settings)
{
    CheckUnitValue(settings.SensitivityValue, Defaults().SensitivityValue, "SensitivityValue");
    CheckUnitValue(settings.BgmVolume, Defaults().BgmVolume, "BgmVolume");
    CheckUnitValue(settings.EffectVolume, Defaults().EffectVolume, "EffectVolume");
    CheckPicture(settings);
    // Zero passes, but one negative side resets both, so -1 x 1080 becomes 0 x 0.
    if (settings.Width < 0 || settings.Height < 0) {
        engine::Log::Info("Setting Width x Height " + std::to_string(settings.Width) + " x " +
                          std::to_string(settings.Height) + " is not a screen size; it is taken again.");
        settings.Width = settings.Height = 0;
    }
}

}  // namespace game
