/*
 * Works out how a reward card looks: its name, its picture and the scale of its icon. ShownName
 * and ItemPicture branch on the card type and read the matching data, giving an empty name or a
 * null sprite when that data is missing. ShowTattooSample drives a separate paint sample, and
 * FitIcon places a sprite at a wanted size.
 */
#include "game/menus/progression/RewardCardLook.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/PaintItem.h"

#include <cctype>
#include <string>

namespace game::RewardCardLook {

namespace {
// The tattoo word of the language table.
constexpr std::string_view TattooTextKey = "1284";

std::string SlotWithStars(std::string_view slot, int star)
{
    return SpacedWords(slot) + " " + std::to_string(star) + "\u2605";
}
}  // namespace

// Puts a blank where a capital follows a small letter: HeadShot becomes Head Shot, while a run of
// capitals such as AKM stays whole.
std::string SpacedWords(std::string_view member)
{
    std::string words;
    for (std::size_t i = 0; i < member.size(); ++i) {
        // The cast matters because isupper and islower are undefined for negative char values.
        const bool upper = std::isupper(static_cast<unsigned char>(member[i])) != 0;
        // The test for i above 0 comes before the look at the previous character, which the first
        // one does not have.
        if (upper && i > 0 && std::islower(static_cast<unsigned char>(member[i - 1])) != 0) words += ' ';
        words += member[i];
    }
    return words;
}

std::string ShownName(const RewardCardItem& card)
{
    switch (card.Type) {
    case CardEnum::WEAPON:
        return card.GunData ? card.GunData->ShowName : std::string();
    case CardEnum::SKILL:
        return card.SkillData ? card.SkillData->Name : std::string();
    case CardEnum::EQUIP:
        return card.EquipData ? SlotWithStars(EnumName(card.EquipData->EquipEnum), card.EquipData->Star)
                              : std::string();
    case CardEnum::WEAPONEQUIP:
        return card.WeaponEquipData
                   ? SlotWithStars(EnumName(card.WeaponEquipData->WeaponEquipEnum), card.WeaponEquipData->Star)
                   : std::string();
    case CardEnum::TATTO: {
        // Falls back to the English word when the language table has no entry; tattoo 3 then reads
        // Tattoo #3.
        const std::string word = MediumManager::Instance()->GetLocalText(TattooTextKey).value_or("Tattoo");
        return word + " #" + std::to_string(card.TottaID);
    }
    default:
        return {};
    }
}

std::shared_ptr<engine::Sprite> ItemPicture(const RewardCardItem& card)
{
    const MediumManager* medium = MediumManager::Instance();
    switch (card.Type) {
    case CardEnum::WEAPON:
        return card.GunData ? medium->GetGunSprite(card.GunData->GunName) : nullptr;
    case CardEnum::SKILL:
        return card.SkillData ? medium->GetUISprite(SpriteAtlasEnum::SkillAtlas, card.SkillData->Name) : nullptr;
    case CardEnum::EQUIP:
        return card.EquipData ? medium->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, card.EquipData->Name) : nullptr;
    case CardEnum::WEAPONEQUIP:
        return card.WeaponEquipData ? medium->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, card.WeaponEquipData->Name)
                                    : nullptr;
    case CardEnum::TATTO:
        // Tattoo pictures are loaded by a path built from the id, not taken from an atlas like the
        // skill and equipment icons.
        return engine::Resources::Load<engine::Sprite>("Prefabs/UI/Tatto/Tatto" + std::to_string(card.TottaID));
    case CardEnum::MONEY:
    case CardEnum::BULLION:
        break;
    }
    return nullptr;
}

// Returns true only when the sample is really showing a tattoo, so a caller can tell whether it
// still needs another picture. For other cards the sample is hidden, which clears one left from an
// earlier tattoo.
bool ShowTattooSample(PaintItem* sample, bool tattoo, int id, int index)
{
    if (!sample) return false;
    sample->GetSceneObject()->SetActive(tattoo);
    if (!tattoo) return false;
    // The object is activated first, then initialised, then filled.
    sample->Init();
    sample->Fresh("Tatto" + std::to_string(id), index, true);
    return true;
}

void FitIcon(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, float size, bool byHeight)
{
    image.sprite = std::move(sprite);
    // Must come before the size is read below, since the factor is taken from the sprite's native
    // size.
    image.SetNativeSize();
    const auto* rect = image.GetSceneObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 native = rect ? rect->GetSizeDelta() : engine::Vector2{};
    const float length = byHeight ? native.y : native.x;
    // A 200 by 100 sprite fitted to width 100 gets factor 0.5 and shows as 100 by 50. Without a
    // rect or with zero length the scale stays 1, which avoids dividing by zero.
    const float factor = length > 0.0f ? size / length : 1.0f;
    // One factor serves both axes, so the proportions are kept; the side not measured may exceed
    // the wanted size.
    image.GetTransform()->SetLocalScale({factor, factor, 1.0f});
}

}  // namespace game::RewardCardLook
