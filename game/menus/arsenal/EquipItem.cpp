/*
 * Fills a card with an item's icon, a short stat label and a star colour. Init binds a save record
 * and also places the card, while SetShow only draws; both go through Label for the text and Show
 * for the widgets. Player equipment and gun attachments have separate Label overloads, because the
 * first applies strengthening and the second prints a percentage.
 */
#include "game/menus/arsenal/EquipItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/framework/data/PropEnum.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/UIEventListener.h"
#include "game/menus/arsenal/EquipGrid.h"

#include <utility>

namespace game {

namespace {
// Takes the first two characters, so "DEFENSE" gives "DE"; a shorter name comes back whole instead
// of throwing.
std::string Prefix(std::string_view memberName) { return std::string(memberName.substr(0, 2)); }

std::optional<PropEnum> AttachmentProp(WeaponEquipEnum kind)
{
    switch (kind) {
    case WeaponEquipEnum::Bullet:
        return PropEnum::Firepower;
    case WeaponEquipEnum::Clip:
        return PropEnum::Ammunition;
    case WeaponEquipEnum::Barrel:
        return PropEnum::CriticalStrike;
    case WeaponEquipEnum::Mirror:
        return PropEnum::Accuracy;
    }
    return std::nullopt;
}
}  // namespace

void EquipItem::Init(std::shared_ptr<EquipData> data, GridEnum placement)
{
    // A null record still replaces the old one and the placement is still applied, but ID, icon
    // and label keep their previous values.
    equipData = std::move(data);
    if (equipData) {
        ID = equipData->ID;
        SetShow(*equipData);
    }
    SetGridEnum(placement);
}

void EquipItem::SetShow(const EquipData& data) { Show(data.Name, Label(data), data.Star); }

void EquipItem::SetShow(const WeaponEquipData& data) { Show(data.Name, Label(data), data.Star); }

void EquipItem::SetGridEnum(GridEnum placement)
{
    _gridEnum = placement;
    // The position is set outright rather than shifted, so moving a card between slot and bag
    // repeatedly never adds up offsets.
    if (engine::Image* icon = image_Equip.Get())
        icon->GetTransform()->SetLocalPosition(placement == GridEnum::Equip ? engine::Vector3{0.0f, 0.0f, 0.0f}
                                                                            : engine::Vector3{0.0f, 20.0f, 0.0f});
    if (engine::Text* label = _propText.Get())
        if (engine::Transform* background = label->GetTransform()->GetParent())
            background->GetSceneObject()->SetActive(true);
}

int EquipItem::GetParentIndex() const
{
    // The expected chain is card, then holder, then the cell carrying EquipGrid; a break anywhere
    // in it yields -1.
    engine::Transform* holder = GetTransform()->GetParent();
    engine::Transform* cell = holder ? holder->GetParent() : nullptr;
    const EquipGrid* grid = cell ? cell->GetSceneObject()->GetComponent<EquipGrid>() : nullptr;
    return grid ? grid->Index() : -1;
}

void EquipItem::ClickEventAdd(int id)
{
    ID = id;
    // The handler captures a Ref, not a raw pointer, and resolves it on click. It reads ID at that
    // moment, so a card rebound since then logs its current ID, not the `id` passed here.
    const engine::Ref<EquipItem> self(this);
    UIEventListener::GET(GetSceneObject())->OnClick +=
        CallBack<engine::SceneObject*>::Of(this, 0, [self](engine::SceneObject*) {
            if (const EquipItem* card = self.Get()) engine::Log::Info("This Click " + std::to_string(card->ID));
        });
}

PlayerPropEnum EquipItem::KindProp(EquipEnum kind)
{
    switch (kind) {
    case EquipEnum::Helmet:
    case EquipEnum::Glass:
        return PlayerPropEnum::DEFENSE;
    case EquipEnum::Shoe:
        return PlayerPropEnum::AGILE;
    case EquipEnum::BodyArmor:
    case EquipEnum::Medicine:
        return PlayerPropEnum::HEALTH;
    case EquipEnum::Glove:
        return PlayerPropEnum::DAMAGE;
    case EquipEnum::None:
        break;
    }
    return PlayerPropEnum::None;
}

std::optional<std::string> EquipItem::Label(const EquipData& data)
{
    const PlayerPropEnum prop = KindProp(data.EquipEnum);
    if (prop == PlayerPropEnum::None) return std::nullopt;
    // Strengthen is a percentage on top of the base stat: a helmet with stat 50 and Strengthen 10
    // gives 50 + 50 * 10 * 0.01 = 55, shown as "DE+55".
    const float v = data.KindStat();
    return Prefix(EnumName(prop)) + "+" + std::to_string(engine::Mathf::RoundToInt(v + v * data.Strengthen * 0.01f));
}

std::optional<std::string> EquipItem::Label(const WeaponEquipData& data)
{
    const std::optional<PropEnum> prop = AttachmentProp(data.WeaponEquipEnum);
    if (!prop) return std::nullopt;
    std::string value;
    // No default is needed, since kinds outside these four have already returned with no label
    // above.
    switch (data.WeaponEquipEnum) {
    case WeaponEquipEnum::Clip:
        value = std::to_string(data.Bullet);
        break;
    case WeaponEquipEnum::Bullet:
        value = engine::format::General(data.Damage);
        break;
    case WeaponEquipEnum::Barrel:
        value = engine::format::General(data.Critc);
        break;
    case WeaponEquipEnum::Mirror:
        value = engine::format::General(data.Accurate);
        break;
    }
    return Prefix(EnumName(*prop)) + "+" + value + "%";
}

engine::Color EquipItem::StarColor(int star)
{
    const LevelColorInfo& colors = MediumManager::Instance()->LevelColorInfo;
    switch (star) {
    case 1:
        return colors.LevelOne;
    case 2:
        return colors.LevelTwo;
    case 3:
        return colors.LevelThree;
    case 4:
        return colors.LevelFour;
    // Any star outside 1 to 4, 0 included, takes the top colour.
    default:
        return colors.LevelFive;
    }
}

void EquipItem::Show(const std::string& iconName, const std::optional<std::string>& label, int star)
{
    if (engine::Image* icon = image_Equip.Get())
        icon->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, iconName);
    engine::Text* text = _propText.Get();
    if (!text) return;
    // Without a label the text stays as it was, while the colour still follows the star.
    if (label) text->text = *label;
    text->color = StarColor(star);
}

}  // namespace game
