#pragma once
#include <array>
#include <optional>

namespace game {

class SystemData;

// The fixed tables behind the settings panel: picture-quality presets and the languages of the list, and the
// range check of the stored settings.
class SettingRules
{
public:
    struct PicturePreset
    {
        int prictureMass;     // stored preset number
        int qualityLevel;     // engine quality level
        float panelFactor;    // resolution factor when chosen on the panel
        float startUpFactor;  // resolution factor when applied at app start
    };

    static constexpr std::array<PicturePreset, 3> PicturePresets{{
        {0, 1, 0.75f, 0.8f},
        {1, 4, 0.9f, 0.9f},
        {2, 6, 1.0f, 1.0f},
    }};
    // System-language code of each entry of the language list: Arabic, Chinese, English, German, Japanese,
    // Korean, Portuguese, Russian.
    static constexpr std::array<int, 8> LanguageCodes{1, 6, 10, 15, 22, 23, 28, 30};
    static constexpr int EnglishEntry = 2;

    static std::optional<PicturePreset> PresetOf(int prictureMass);
    static std::optional<int> LanguageCodeOf(int entry);
    // The list entry of a stored code; none when the code is not one of the eight.
    static std::optional<int> EntryOfLanguage(int code);

    // Puts every stored setting that is out of its range back to its default, with one info line each.
    static void CheckRanges(SystemData& settings);
};

}  // namespace game
