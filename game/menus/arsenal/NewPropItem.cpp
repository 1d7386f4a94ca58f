/*
 * Fills one stat row in three ways: from a gun's table entry, from a gun id or from a skill id.
 * The table version sets whichever widgets exist and leaves their visibility and the name alone.
 * The id versions write a localized short name and switch between bar and number, each undoing the
 * other's visibility, so one row can serve both in turn.
 */
#include "game/menus/arsenal/NewPropItem.h"

#include "engine/core/Mathf.h"
#include "game/framework/data/EnumNames.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/GunUpgradeRules.h"

#include <cctype>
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

// The stat's abbreviation in the player's language; the member name in upper case, cut to its first three
// letters, when the tables lack it.
std::string ShortName(std::string_view member, std::string_view key)
{
    std::string name(member.substr(0, 3));
    // The cast to unsigned char matters because toupper is undefined for negative char values.
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return MediumManager::Instance()->LocalTextOr(key, name);
}

std::string_view AbbreviationKey(PropEnum prop)
{
    switch (prop) {
    case PropEnum::Firepower:
        return "1361";
    case PropEnum::Ammunition:
        return "1362";
    case PropEnum::CriticalStrike:
        return "1363";
    // Accuracy lands here; the gun row has already returned for None.
    default:
        return "1364";
    }
}

std::string_view AbbreviationKey(SkillPropEnum prop)
{
    switch (prop) {
    case SkillPropEnum::DPS:
        return "1370";
    case SkillPropEnum::CD:
        return "1371";
    case SkillPropEnum::Duration:
        return "1372";
    // Range lands here; the skill row calls this only after its own switch has thrown for other
    // members.
    default:
        return "1373";
    }
}
}  // namespace

// Firepower 300 fills half the bar (300 / 600), as does an accuracy of 25 (25 / 50).
float NewPropItem::Scale(PropEnum prop) { return prop == PropEnum::Firepower ? 600.0f : 50.0f; }

std::string NewPropItem::ValueText(const GunData& gun, PropEnum prop)
{
    // Ammunition is printed straight from the integer, without passing through float.
    if (prop == PropEnum::Ammunition) return std::to_string(gun.Ammunition);
    char text[32];
    // Up to seven significant digits with trailing zeros dropped: 7.5 prints "7.5" and 12.0 prints
    // "12".
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(TableValue(gun, prop)));
    return text;
}

void NewPropItem::Init(const GunData& gun, PropEnum prop)
{
    // Has to come before TableValue, which throws for None.
    if (prop == PropEnum::None) return;
    // Read before any widget is touched, so an unsupported stat throws with the row unchanged.
    const float value = TableValue(gun, prop);
    if (PercentSlider) PercentSlider->SetValue(value / Scale(prop));
    if (text_PropValue) text_PropValue->text = ValueText(gun, prop);
}

void NewPropItem::Init(int gunId, PropEnum prop)
{
    if (prop == PropEnum::None) return;
    if (text_PropValue) text_PropValue->GetSceneObject()->SetActive(false);
    if (PercentSlider) {
        PercentSlider->GetSceneObject()->SetActive(true);
        // StatShare already returns a fraction of the maximum, so Scale is not applied here.
        PercentSlider->SetValue(GunUpgradeRules::StatShare(gunId, prop));
    }
    if (text_Name) text_Name->text = ShortName(EnumName(prop), AbbreviationKey(prop));
}

void NewPropItem::Init(int skillId, SkillPropEnum prop)
{
    const SkillPropValue stats = MediumManager::Instance()->GetSkillPropValueByID(skillId);
    float value = 0.0f;
    // The value is settled before the widgets change, so a throw leaves the row as it was.
    switch (prop) {
    case SkillPropEnum::DPS:
        value = stats.damage;
        break;
    case SkillPropEnum::CD:
        value = stats.cd;
        break;
    case SkillPropEnum::Duration:
        value = stats.duration;
        break;
    case SkillPropEnum::Range:
        value = stats.range;
        break;
    default:
        throw std::out_of_range("prop");
    }
    if (PercentSlider) PercentSlider->GetSceneObject()->SetActive(false);
    if (text_PropValue) {
        text_PropValue->GetSceneObject()->SetActive(true);
        // Rounded to a whole number, so a duration of 3.7 shows as "4".
        text_PropValue->text = std::to_string(engine::Mathf::RoundToInt(value));
    }
    if (text_Name) text_Name->text = ShortName(EnumName(prop), AbbreviationKey(prop));
}

}  // namespace game
