/*
 * Shows one mission of a stage and lets the player select it. InitMission sets the label, lock and
 * tint, and MissionClick moves the selection and broadcasts the change. The selected card is
 * recorded only in MediumManager, so a click finds the old card there and tells it to drop its
 * mark.
 */
#include "game/menus/progression/MissionItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/framework/ui/ShowObject.h"

#include <functional>
#include <string>

namespace game {

void MissionItem::Start()
{
    if (auto* button = GetSceneObject()->GetComponent<engine::Button>())
        BindClick(engine::Ref<engine::Button>(button), this, std::mem_fn(&MissionItem::MissionClick));
}

void MissionItem::InitMission(int stage, int mission, bool locked)
{
    if (!_img)
        if (engine::Transform* image = GetTransform()->Find("Image"))
            _img = image->GetSceneObject()->GetComponent<engine::Image>();
    StageID = stage;
    MissionID = mission;
    _isLock = locked;
    if (_missionText) {
        _missionText->text = std::to_string(stage) + " - " + std::to_string(mission);
        _missionText->color = locked ? _LockColor : _unlockColor;
    }
    ShowObject(_lock, locked);
    ShowObject(_finish, !locked);
    // Filling a card clears its selected mark, so SelectMission has to come after InitMission.
    ShowObject(_current, false);
    const SaveData& save = SaveData::Instance();
    // In the current stage, missions from StageMission on are faded: with StageMission at 4,
    // mission 3 takes _unlockColor and mission 4 is half transparent.
    if (engine::Image* image = _img.Get())
        image->color = stage == save.CurrentStage && mission >= save.StageMission
                           ? engine::Color{1.0f, 1.0f, 1.0f, 0.5f}
                           : _unlockColor;
}

void MissionItem::SelectMission(bool selected)
{
    ShowObject(_current, selected);
    // A locked card shows no finish mark even when deselected.
    ShowObject(_finish, !selected && !_isLock);
}

void MissionItem::MissionClick()
{
    MediumManager* medium = MediumManager::Instance();
    engine::SceneObject* old = medium->SelectMissionItem.Get();
    // A second click on the selected card stops here, so no event goes out.
    if (_isLock || old == GetSceneObject()) return;
    if (MissionItem* oldCard = old ? old->GetComponent<MissionItem>() : nullptr) oldCard->SelectMission(false);
    SelectMission(true);
    medium->SelectMissionItem = GetSceneObject();
    // Both fields are set before the broadcast, so listeners read the new selection.
    medium->SelectMissionID = MissionID;
    EventCenter::Broadcast(EventTypeEnum::FreshCurrentMissionInfo);
}

}  // namespace game
