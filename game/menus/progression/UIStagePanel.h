#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/Text.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/MissionItem.h"
#include "game/menus/progression/MissionRewardItem.h"

#include <vector>

namespace game {

class SaveData;

// The zombie stages: 100 stages of ten missions, the selected mission's stars and chests, and its start.
class UIStagePanel : public UIBase
{
public:
    static constexpr int StageCount = 100;
    // The mission's one number: its zombie-mode row, its save index + 1 and its analytics id.
    static int MissionNumber(int stage, int mission) { return stage * 10 + mission - 10; }

    engine::Ref<engine::RecyclingListView> _stageList;  // its row template is "StageItem"
    engine::Ref<engine::SceneObject> _missionsParent;
    engine::Ref<engine::Text> _stageText;
    engine::Ref<engine::Text> _missionText;
    engine::Ref<engine::SceneObject> _starParent;
    engine::Ref<engine::Button> _startBtn;
    engine::Ref<engine::SceneObject> _missionRewardParent;
    engine::Ref<engine::Image> _rightBgImg;
    std::vector<engine::Ref<MissionItem>> _missionItemList;
    std::vector<engine::Ref<engine::SceneObject>> _starList;
    std::vector<engine::Ref<MissionRewardItem>> _missionRewardList;
    SaveData* save = nullptr;

    void OnEnter() override;
    void OnExit() override;

    void InitStageList();
    void FreshStageList();
    void FreshMissionPanel();
    void FreshMissionInfo();
    void StartBtnClick();
    void MoveToSelectStage();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::RecyclingListItem* OnGetItemByIndex(engine::RecyclingListView& list, int index);
    engine::Routine MoveRoutine();

    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool entered = false;
};

}  // namespace game
