#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/ui/UIBase.h"
#include "game/framework/ui/mTextAdd.h"
#include "game/menus/arsenal/NewPropItem.h"

#include <memory>
#include <vector>

namespace game {

// The level-up gift: opening it gives the skill whose id is the player's best rank level (a new skill, or ten cards
// of an owned one) and shows it with its four stats.
class UILevelRewardPanel : public UIBase
{
public:
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Button> btn_Close;
    engine::Ref<engine::Button> btn_Back;
    engine::Ref<engine::Button> btn_Receive;
    engine::Ref<engine::SceneObject> _cardPanel;
    engine::Ref<engine::Text> _weaponName;
    engine::Ref<engine::SceneObject> _propItemParent;  // child 0 is the row template
    engine::Ref<mTextAdd> _tipsText;
    engine::Ref<engine::SceneObject> _weaponImg;
    engine::Ref<engine::Image> _skillImg;
    engine::Ref<engine::SceneObject> _boxImg;
    std::shared_ptr<SkillData> _newSkillData;
    std::vector<engine::Ref<NewPropItem>> propItemList;

    void OnEnter() override;
    void OnExit() override;
    void ClosePanel() override;

    void InitSet();
    void GetSkill();

protected:
    void Start() override;

private:
    void Grant(const SkillData& skill);
    void FillRows(int skillId);
};

}  // namespace game
