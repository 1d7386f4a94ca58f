#include "game/menus/progression/RewardCardLook.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderAssets.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/PaintItem.h"

#include <string>

namespace game::RewardCardLook {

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
        return engine::Resources::Load<engine::Sprite>("Prefabs/UI/Tatto/Tatto" + std::to_string(card.TottaID));
    case CardEnum::MONEY:
    case CardEnum::BULLION:
        break;
    }
    return nullptr;
}

bool ShowTattooSample(PaintItem* sample, bool tattoo, int id, int index)
{
    if (!sample) return false;
    sample->GetSceneObject()->SetActive(tattoo);
    if (!tattoo) return false;
    sample->Init();
    sample->Fresh("Tatto" + std::to_string(id), index, true);
    return true;
}

void FitIcon(engine::Image& image, std::shared_ptr<engine::Sprite> sprite, float size, bool byHeight)
{
    image.sprite = std::move(sprite);
    image.SetNativeSize();
    const auto* rect = image.GetSceneObject()->GetComponent<engine::RectTransform>();
    const engine::Vector2 native = rect ? rect->GetSizeDelta() : engine::Vector2{};
    const float length = byHeight ? native.y : native.x;
    const float factor = length > 0.0f ? size / length : 1.0f;
    image.GetTransform()->SetLocalScale({factor, factor, 1.0f});
}

}  // namespace game::RewardCardLook
