#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/save/RewardCardItem.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/progression/AwardItem.h"

#include <memory>
#include <vector>

namespace game {

// The lucky wheel: eight prizes on a turntable. A spin (the first one free, then 20 gold bars or a video) slows to a
// stop; the prize under the pointer goes to the reward-card panel, and the emptied sector waits until the player
// picks one of three fresh extra prizes to fill it.
class UIRotatePanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Get;   // spin for gold bars, or the free first spin
    engine::Ref<engine::Button> btn_Free;  // spin for a video
    engine::Ref<engine::SceneObject> _panel;
    engine::Ref<engine::SceneObject> _RewardParent;  // the eight sectors, in sector order
    engine::Ref<engine::SceneObject> _Prize;         // the three extra prizes
    engine::Ref<engine::Text> _goldBar;
    engine::Ref<engine::SceneObject> _goldBarImage;
    engine::Ref<engine::Image> _Turntable;
    std::shared_ptr<engine::Sprite> _grayBtnSprite;

    float TotalZEuler = 0.0f;
    int whichReward = 0;
    std::vector<engine::Ref<AwardItem>> _awardItemList;
    std::vector<engine::Ref<AwardItem>> _prizeAddItemList;
    engine::Ref<AwardItem> _selectAwardItem;
    std::vector<std::shared_ptr<SkillData>> TotalSkillDatas;
    bool _isRotating = false;
    bool isChooseSkill = true;  // a spin may start

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void Get();
    void Free();
    void Rotate();
    // Refills the won sector with the picked extra prize; the wheel may turn again.
    void PrizeCut(const std::shared_ptr<RewardCardItem>& card);
    // One prize draw.
    std::shared_ptr<RewardCardItem> DrawPrize() const;

protected:
    void Start() override;
    void OnDestroy() override;
    void OnDisable() override;

private:
    void InitSet();
    void initPrize();
    void ShowPrice();
    void SetButtonSprites(bool gray);
    void EndSpin();
    engine::Routine waitToRotate();
    engine::Routine RefreshPrize();

    std::shared_ptr<engine::Sprite> _getBtnInitSprite;
    std::shared_ptr<engine::Sprite> _freeBtnInitSprite;
    bool refreshing = false;  // the extra prizes are being drawn anew
    bool listening = false;
};

}  // namespace game
