#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/save/SaveSkillData.h"

#include <memory>

namespace game {

// One skill of the skill panel's list: locked until the player's best rank level reaches the skill's limit, then
// shown with its icon and level and a choose button while it is not one of the chosen skills.
class SkillItem : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> Unlock;
    engine::Ref<engine::SceneObject> Lock;
    engine::Ref<engine::Text> text_Name;
    engine::Ref<engine::Text> text_Level;
    engine::Ref<engine::Image> image_Icon;
    engine::Ref<engine::Button> btn_Select;
    engine::Ref<engine::SceneObject> Equipment;  // the mark of a chosen skill
    engine::Ref<engine::Text> text_LockText;

    int SkillID = 0;  // the entry's position + 1, which is its row's ID
    std::shared_ptr<SkillData> skillData;
    std::shared_ptr<SaveSkillData> SaveSkill;

    void Init(int id, std::shared_ptr<SkillData> row);
    void SetSkillStatus(bool chosen);
    bool IsLocked() const;
};

}  // namespace game
