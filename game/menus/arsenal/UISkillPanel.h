#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/ui/UIBase.h"
#include "game/menus/arsenal/SkillItem.h"
#include "game/menus/arsenal/SkillSelectItem.h"

#include <array>
#include <memory>
#include <vector>

namespace game {

class SaveData;

// The skill tab: every skill of the table in a horizontal list, and the three slots of the skills taken into
// battle (the save's PlayerSelectSkill, in slot order). A chosen skill fills the next empty slot, or replaces the
// skill of the active slot once all three are full.
class UISkillPanel : public UIBase
{
public:
    static constexpr int SlotCount = 3;

    std::vector<engine::Ref<SkillSelectItem>> skillSelectItems;
    engine::Ref<engine::SceneObject> SkillItemPool;  // child 0 is the entry template
    engine::Ref<::game::SkillItem> SkillItem;
    engine::Ref<engine::ScrollRect> _skillScrollView;
    engine::Ref<engine::Button> LeftBtn;
    engine::Ref<engine::Button> RightBtn;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    std::vector<engine::Ref<::game::SkillItem>> skillItems;
    std::vector<std::shared_ptr<SkillData>> skillDatas;
    SaveData* save = nullptr;
    int selectNum = 0;
    std::array<engine::Ref<::game::SkillItem>, SlotCount> NowSelectSkills;
    engine::Ref<SkillSelectItem> Nowselectskill;
    bool isFirstOpen = false;

    void OnEnter() override;
    void OnExit() override;

    void FleshSkillSelectItem();
    void SetSkillItems();
    void SetSelectSkill();
    void ClickSelectSelct(SkillSelectItem* slot);
    void ClickSelectSkill(std::shared_ptr<SkillData> row, ::game::SkillItem* entry);

protected:
    void Start() override;

private:
    std::vector<int>& Chosen();
    SkillSelectItem* SlotAt(int index) const;
    // The next empty slot becomes the active one while fewer than three skills are chosen.
    void ActivateNextEmptySlot();
    void ShowChosen(int slot, int skillID);
    void ScrollTo(float position);
};

}  // namespace game
