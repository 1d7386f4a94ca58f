/*
 * Turns one player or gun stat into a row with a name, an icon, a coloured bar and a value text.
 * Both Init overloads work alike: Begin names the row, MediumManager supplies base, bonus and
 * maximum, and the switch hands the matching fields to Fill. Nothing is cached between calls
 * except the name and the mTextAdd reference, so calling Init again rereads the numbers.
 */
#include "game/menus/arsenal/PropItem.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

namespace {
std::string Upper(std::string_view name)
{
    std::string upper(name);
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for bytes outside ASCII.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper;
}
std::string Lower(std::string name)
{
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}
// In the default rounding mode nearbyint sends halves to the even neighbour, so 2.5 gives "2" and
// 3.5 gives "4".
std::string Whole(float value) { return std::to_string(static_cast<long long>(std::nearbyint(value))); }
}  // namespace

std::string PropItem::ValueText(float base, float bonus)
{
    return Whole(base) + "<Color=#25FF00>+" + Whole(bonus) + "</Color>";
}

void PropItem::Init(PlayerPropEnum prop)
{
    if (!Begin(EnumName(prop), prop == PlayerPropEnum::None)) return;
    const MediumManager& medium = *MediumManager::Instance();
    const PlayerPropValue base = medium.GetPlayerPropValue();
    const PlayerPropValue bonus = medium.GetPlayerEquipAddPropValue();
    const PlayerPropValue top = medium.GetPlayerPropMaxValue();
    const ColorInfo& colors = medium.ColorInfo;
    // Player stats share the four colours of the gun stats: DEFENSE takes the one Firepower uses,
    // HEALTH that of Ammunition, AGILE that of CriticalStrike and DAMAGE that of Accuracy.
    switch (prop) {
    case PlayerPropEnum::DEFENSE:
        Fill(base.defence, bonus.defence, top.defence, "1057", colors.DamagePropColor);
        break;
    case PlayerPropEnum::HEALTH:
        Fill(base.health, bonus.health, top.health, "1127", colors.BulletPropColor);
        break;
    case PlayerPropEnum::AGILE:
        Fill(base.moveSpeed, bonus.moveSpeed, top.moveSpeed, "1128", colors.CriticPropColor);
        break;
    case PlayerPropEnum::DAMAGE:
        Fill(base.damage, bonus.damage, top.damage, "1129", colors.AccuracyPropColor);
        break;
    // A member without a case keeps its old bar and value, though Begin has already changed its
    // name and icon.
    default:
        break;
    }
}

void PropItem::Init(PropEnum prop)
{
    if (!Begin(EnumName(prop), prop == PropEnum::None)) return;
    const MediumManager& medium = *MediumManager::Instance();
    // The weapon is read from the save on each call, so after a change of main weapon the row
    // follows at its next Init.
    const int gun = SaveData::Instance().PlayerData.MainWeapon;
    const GunPropValue base = medium.GetGunPropValueByID(gun);
    const GunPropValue bonus = medium.GetGunEquipAddPropValueByID(gun);
    const GunPropValue top = medium.GetGunPropMaxValueByID(gun);
    const ColorInfo& colors = medium.ColorInfo;
    switch (prop) {
    case PropEnum::Firepower:
        Fill(base.firepower, bonus.firepower, top.firepower, "1106", colors.DamagePropColor);
        break;
    case PropEnum::Ammunition:
        Fill(static_cast<float>(base.ammunition), static_cast<float>(bonus.ammunition),
             static_cast<float>(top.ammunition), "1107", colors.BulletPropColor);
        break;
    case PropEnum::CriticalStrike:
        Fill(base.criticalStrike, bonus.criticalStrike, top.criticalStrike, "1108", colors.CriticPropColor);
        break;
    case PropEnum::Accuracy:
        Fill(base.accuracy, bonus.accuracy, top.accuracy, "1109", colors.AccuracyPropColor);
        break;
    default:
        break;
    }
}

bool PropItem::Begin(std::string_view member, bool none)
{
    // The component is looked up until found and then kept; this happens even for None.
    if (!mTextAdd_Name && text_Name) mTextAdd_Name = text_Name->GetSceneObject()->GetComponent<mTextAdd>();
    if (none) return false;
    // LastName must be set before SetTextAndImage, which takes both the label and the icon name
    // from it.
    LastName = Upper(member);
    SetTextAndImage();
    return true;
}

void PropItem::SetTextAndImage()
{
    if (text_Name) text_Name->text = LastName;
    // Atlas sprites are looked up in lower case, so a LastName of "HEALTH" asks for "health".
    if (Image_Prop)
        Image_Prop->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::OtherAtlas, Lower(LastName));
}

void PropItem::Fill(float base, float bonus, float maximum, const char* key, engine::Color color)
{
    if (engine::Slider* bar = PercentSlider.Get()) {
        // A maximum of 0 gives an empty bar instead of a division by zero. With base 30, bonus 15
        // and maximum 90 the bar stands at 0.5.
        bar->SetValue(maximum != 0.0f ? (base + bonus) / maximum : 0.0f);
        if (engine::RectTransform* fill = bar->fillRect.Get())
            if (auto* image = fill->GetSceneObject()->GetComponent<engine::Image>()) image->color = color;
    }
    if (mTextAdd* name = mTextAdd_Name.Get()) name->SetValue(key, "");
    if (text_PropValue) text_PropValue->text = ValueText(base, bonus);
}

}  // namespace game
