/*
 * Draws one row of the stage list and makes its stage the selected one on a click. Init finds the
 * digit images and binds the button, so it belongs before Fresh, which sets the stage number and
 * works out the mission text and the lock from the save and the current selection. Select stores
 * the stage in MediumManager and then broadcasts, so listeners read the new selection.
 */
#include "game/menus/progression/StageItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/framework/core/EventCenter.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/framework/ui/BindClick.h"
#include "game/menus/progression/MissionItem.h"

#include <algorithm>
#include <functional>
#include <string>

namespace game {

namespace {
engine::RectTransform* RectOf(engine::Component& component)
{
    return component.GetSceneObject()->GetComponent<engine::RectTransform>();
}

// A hidden digit keeps its old sprite; only shown digits load one from the atlas.
void ShowDigit(engine::Ref<engine::Image>& image, int digit, bool shown)
{
    engine::Image* digitImage = image.Get();
    if (!digitImage) return;
    digitImage->GetSceneObject()->SetActive(shown);
    if (shown)
        digitImage->sprite =
            MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::NumberAtlas, std::to_string(digit));
}
}  // namespace

void StageItem::ShowStagePicture(engine::Image& image, int stage)
{
    // Six pictures repeat over the stages: stage 6 uses "Zombie6" and stage 7 is back at
    // "Zombie1".
    image.sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::ModeAtlas,
                                                          "Zombie" + std::to_string((stage - 1) % 6 + 1));
    image.SetNativeSize();
    engine::RectTransform* rect = RectOf(image);
    engine::Transform* parent = image.GetTransform()->GetParent();
    engine::RectTransform* parentRect =
        parent ? parent->GetSceneObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!rect || !parentRect) return;
    const engine::Rect size = rect->GetRect();
    const engine::Rect cover = parentRect->GetRect();
    // Both sizes are divisors below, so an empty rectangle leaves the scale as it was.
    if (size.width <= 0.0f || size.height <= 0.0f) return;
    // The larger ratio fills the parent in both directions. A 100x50 picture in a 200x200 parent
    // has ratios 2 and 4; it is scaled by 4 to 400x200 and overhangs at the sides.
    const float scale = std::max(cover.width / size.width, cover.height / size.height);
    image.GetTransform()->SetLocalScale(engine::Vector3(scale, scale, 1.0f));
}

void StageItem::Init()
{
    if (engine::SceneObject* name = _stageName.Get()) {
        engine::Transform* digits = name->GetTransform();
        engine::Ref<engine::Image>* slots[] = {&_stageNumOne, &_stageNumTwo, &_stageNumThree};
        // With fewer than three children, the remaining slots keep the references they already
        // had.
        for (int i = 0; i < 3 && i < digits->GetChildCount(); ++i)
            *slots[i] = digits->GetChild(i)->GetSceneObject()->GetComponent<engine::Image>();
    }
    if (auto* button = GetSceneObject()->GetComponent<engine::Button>())
        BindClick(engine::Ref<engine::Button>(button), this, std::mem_fn(&StageItem::Select));
}

void StageItem::Fresh(int index)
{
    _stageID = index + 1;
    ShowStageNumber();
    MediumManager* medium = MediumManager::Instance();
    const SaveData& save = SaveData::Instance();
    // The mission shown for an open stage that is neither selected nor the save's current one.
    int mission = 10;
    const bool selected = medium->SelectStageID == _stageID;
    if (_unSelect) _unSelect->SetActive(!selected);
    if (selected) {
        // The selected mission card takes precedence; the stored mission id is used when there is
        // no card or it has no MissionItem.
        const engine::SceneObject* card = medium->SelectMissionItem.Get();
        const MissionItem* item = card ? card->GetComponent<MissionItem>() : nullptr;
        mission = item ? item->MissionID : medium->SelectMissionID;
    } else if (_stageID == save.CurrentStage) {
        mission = save.StageMission;
    }
    SetMissionText(mission);
    const bool open = save.CurrentStage >= _stageID;
    if (_lockImg) _lockImg->SetActive(!open);
    // Replaces the text set above, so a locked stage 7 reads "7 - 1".
    if (!open) SetMissionText(1);
}

void StageItem::ShowStageNumber()
{
    // The clamp keeps the text to one to three digits without a sign, so digits[0] exists. Stage
    // 42 shows 4 and 2 and hides the third image.
    const int stage = std::clamp(_stageID, 0, 999);
    const std::string digits = std::to_string(stage);
    ShowDigit(_stageNumOne, digits[0] - '0', true);
    ShowDigit(_stageNumTwo, digits.size() > 1 ? digits[1] - '0' : 0, digits.size() > 1);
    ShowDigit(_stageNumThree, digits.size() > 2 ? digits[2] - '0' : 0, digits.size() > 2);
}

// Also sets the background picture, so _stageID must be current before the call.
void StageItem::SetMissionText(int mission)
{
    if (engine::Image* bg = _bg.Get()) ShowStagePicture(*bg, _stageID);
    if (_missionText) _missionText->text = std::to_string(_stageID) + " - " + std::to_string(mission);
}

void StageItem::Select()
{
    if (SaveData::Instance().CurrentStage < _stageID) return;
    MediumManager::Instance()->SelectStageID = _stageID;
    EventCenter::Broadcast(EventTypeEnum::FreshSelectStageList);
}

}  // namespace game
