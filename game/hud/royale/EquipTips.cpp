/*
 * Fills a tip card from a pickup and, on collecting, takes that pickup into the bag or reports
 * that the bag is full. Init has to run on each use, because the cards are pooled and CollectItem
 * acts on the pickup stored last.
 */
#include "game/hud/royale/EquipTips.h"

#include "engine/core/SceneObject.h"
#include "game/battle/royale/ChickenBag.h"
#include "game/battle/royale/EquipCollectItem.h"
#include "game/combat/BattleLink.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/EquipItem.h"

namespace game {

namespace {

void SetLine(const engine::Ref<engine::Text>& text, const std::optional<std::string>& line)
{
    // Equipment of no kind has no stat: the line is cleared rather than left from the card's last use.
    if (text) text->text = line.value_or("");
}

}  // namespace

void EquipTips::Init(EquipCollectItem& pickup)
{
    // Stored before the card is checked, so HideEquipTip can find this tip by its pickup even when
    // the pickup carries no card.
    _thisEquipCollectItem = engine::Ref<EquipCollectItem>(&pickup);
    _thisCard = pickup._thisCard;
    if (!_thisCard) return;
    std::string name;
    if (_thisCard->Type == CardEnum::EQUIP && _thisCard->EquipData) {
        name = _thisCard->EquipData->Name;
        SetLine(text_Prop, EquipItem::Label(*_thisCard->EquipData));
    } else if (_thisCard->WeaponEquipData) {
        name = _thisCard->WeaponEquipData->Name;
        SetLine(text_Prop, EquipItem::Label(*_thisCard->WeaponEquipData));
    }
    // The item's name serves twice, as the label and as the sprite's key in the atlas.
    if (text_Name) text_Name->text = name;
    if (image_Equip)
        image_Equip->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::EquipIconAtlas, name);
}

void EquipTips::CollectItem()
{
    EquipCollectItem* pickup = _thisEquipCollectItem.Get();
    if (!pickup) return;
    // Tested before Collect, so a full bag leaves the pickup alone; the broadcast brings up the
    // notice in CollectEquipUIMng.
    if (ChickenBag::IsFull()) {
        AudioManager::Instance()->PlaySound(AudioType::wrong);
        EventCenter::Broadcast(EventTypeEnum::BagSpacingNotEnough);
        return;
    }
    AudioManager::Instance()->PlaySound(AudioType::equip);
    if (ChickenBag::Collect(*pickup)) BattleLink::Get().FreshChickenCollectEquipProp();
}

}  // namespace game
