/*
 * Fills the rows under this object from the battle data whenever FreshChickenPropShow is
 * broadcast. Awake collects the children in order, and a child's position is the row number
 * RowText expects. A row is visible only when RowText returns a text for it.
 */
#include "game/hud/royale/ChickenPropManager.h"

#include "engine/core/Format.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleDataModel.h"
#include "game/combat/BattleLink.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

namespace game {

void ChickenPropManager::Awake()
{
    // Awake carries on after the deactivation, so the listener is registered in every mode and
    // matches the removal in OnDestroy.
    if (GameEnum(SaveData::Instance().GameEnum) != GameEnum::CHICKEN_MODE) GetSceneObject()->SetActive(false);
    _propList.clear();
    for (int i = 0; i < GetTransform()->GetChildCount(); ++i)
        _propList.emplace_back(GetTransform()->GetChild(i)->GetSceneObject());
    EventCenter::AddListener(EventTypeEnum::FreshChickenPropShow,
                             CallBack<>(this, &ChickenPropManager::FreshChickenPropShow));
}

void ChickenPropManager::OnDestroy()
{
    EventCenter::RemoveListener(EventTypeEnum::FreshChickenPropShow,
                                CallBack<>(this, &ChickenPropManager::FreshChickenPropShow));
}

std::optional<std::string> ChickenPropManager::RowText(const BattleDataModel& data, int row)
{
    const PlayerPropValue player = data.GetChickenAddPlayerPropValue();
    const GunPropValue gun = data.GetChickenAddGunPropValue();
    // Ammunition is formatted apart from the float table; its place there holds 0.0f so that index
    // 6 still reads criticalStrike.
    if (row == 5) return gun.ammunition == 0 ? std::nullopt : std::optional("+" + std::to_string(gun.ammunition));
    const float values[] = {player.defence, player.health, player.moveSpeed,   player.damage,
                            gun.firepower,  0.0f,          gun.criticalStrike, gun.accuracy};
    // The range test comes first, so values is not read out of bounds.
    if (row < 0 || row >= BonusRows || values[row] == 0.0f) return std::nullopt;
    return "+" + engine::format::General(values[row]);
}

void ChickenPropManager::FreshChickenPropShow()
{
    const BattleDataModel& data = BattleLink::Get().GetBattleData();
    for (int i = 0; i < int(_propList.size()) && i < BonusRows; ++i) {
        engine::SceneObject* row = _propList[std::size_t(i)].Get();
        // A row that is gone is skipped but keeps its index, so the later rows do not shift.
        if (!row) continue;
        const std::optional<std::string> text = RowText(data, i);
        row->SetActive(text.has_value());
        if (!text) continue;
        if (engine::Transform* value = row->GetTransform()->Find("Value"))
            if (auto* label = value->GetSceneObject()->GetComponent<engine::Text>()) label->text = *text;
    }
}

}  // namespace game
