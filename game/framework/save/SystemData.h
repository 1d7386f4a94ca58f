#pragma once
#include "game/framework/data/FieldName.h"

namespace game {

// The player's settings, saved inside SaveData.
class SystemData
{
public:
    // Width and Height are the screen's (the window's) size when the record is made, and again at each start.
    SystemData();

    bool MuteBgm = false;
    bool MuteEffect = false;
    bool IsAutomaticShooting = false;  // kept and saved; nothing reads it
    float BgmVolume = 1.0f;            // 0 to 1
    float EffectVolume = 1.0f;         // 0 to 1
    float SensitivityValue = 0.5f;
    bool IsRemoveAD = false;  // no interstitial is shown
    int PrictureMass = 1;     // picture quality: 0 low, 1 middle, 2 high
    int IntPricture = 4;      // the engine quality level that goes with it: 1, 4 or 6
    int Width = 0;            // full-resolution pixels; the quality setting scales the window's
    int Height = 0;
    int Language = 10;  // the platform's system-language code: 1 Arabic, 6 Chinese, 10 English, 15 German,
                        // 22 Japanese, 23 Korean, 28 Portuguese, 30 Russian, 40 simplified Chinese

    template <class Visitor>
    static void VisitFields(Visitor&& visit);
};

template <class Visitor>
void SystemData::VisitFields(Visitor&& visit)
{
    visit(FieldName("MuteBgm"), &SystemData::MuteBgm);
    visit(FieldName("MuteEffect"), &SystemData::MuteEffect);
    visit(FieldName("IsAutomaticShooting"), &SystemData::IsAutomaticShooting);
    visit(FieldName("BgmVolume"), &SystemData::BgmVolume);
    visit(FieldName("EffectVolume"), &SystemData::EffectVolume);
    visit(FieldName("SensitivityValue"), &SystemData::SensitivityValue);
    visit(FieldName("IsRemoveAD"), &SystemData::IsRemoveAD);
    visit(FieldName("PrictureMass"), &SystemData::PrictureMass);
    visit(FieldName("IntPricture"), &SystemData::IntPricture);
    visit(FieldName("Width"), &SystemData::Width);
    visit(FieldName("Height"), &SystemData::Height);
    visit(FieldName("Language"), &SystemData::Language);
}

}  // namespace game
