/*
 * Puts an equipment piece's icon, looked up by name in the equipment atlas, and its count on the
 * card.
 */
#include "game/menus/progression/ChargeItem.h"

#include "game/framework/state/MediumManager.h"

#include <string>

namespace game {

void ChargeItem::Init(const EquipData& equipment, int count)
{
    if (_rewardImg)
        _rewardImg->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, equipment.Name);
    if (_rewardCount) _rewardCount->text = std::to_string(count);
}

}  // namespace game
