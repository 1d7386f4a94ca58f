#include "game/menus/arsenal/NewPropItem.h"

#include <cstdio>
#include <stdexcept>

namespace game {

namespace {
float TableValue(const GunData& gun, PropEnum prop)
{
    switch (prop) {
    case PropEnum::Firepower:
        return gun.Firepower;
    case PropEnum::Ammunition:
        return static_cast<float>(gun.Ammunition);
    case PropEnum::CriticalStrike:
        return gun.CriticalStrike;
    case PropEnum::Accuracy:
        return gun.Accuracy;
    default:
        throw std::out_of_range("prop");
    }
}
}  // namespace

float NewPropItem::Scale(PropEnum prop) { return prop == PropEnum::Firepower ? 600.0f : 50.0f; }

std::string NewPropItem::ValueText(const GunData& gun, PropEnum prop)
{
    if (prop == PropEnum::Ammunition) return std::to_string(gun.Ammunition);
    char text[32];
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(TableValue(gun, prop)));
    return text;
}

void NewPropItem::Init(const GunData& gun, PropEnum prop)
{
    if (prop == PropEnum::None) return;
    const float value = TableValue(gun, prop);
    if (PercentSlider) PercentSlider->SetValue(value / Scale(prop));
    if (text_PropValue) text_PropValue->text = ValueText(gun, prop);
}

}  // namespace game
