#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/save/SaveSkillData.h"

#include <memory>

namespace game {

// One of the three slots of the skills taken into battle: the skill's name, level and main stat, and its upgrade
// for money and skill cards.
class SkillSelectItem : public engine::Behaviour
{
public:
    static constexpr int PricePerLevel = 500;

    engine::Ref<engine::SceneObject> All;
    engine::Ref<engine::Text> SkillName;
    engine::Ref<engine::Text> SkillLevel;
    engine::Ref<engine::Image> SkillIcon;
    engine::Ref<engine::Text> CDNum;
    engine::Ref<engine::Text> MoneyNum;
    engine::Ref<engine::Button> btn_Upgrade;
    engine::Ref<engine::Button> btn_Click;
    engine::Ref<engine::SceneObject> Select;  // the mark of the active slot
    engine::Ref<engine::Text> text_CD;
    engine::Ref<engine::ParticleSystem> _gradeUpEffect;

    int SkillID = 0;
    std::shared_ptr<SkillData> skillData;
    std::shared_ptr<SaveSkillData> SaveSkill;
    int upgradeMoney = 0;

    void Init(std::shared_ptr<SkillData> row);
    void FreshSkillInfo();
    void ComputeUpgradeMoney();
    void UpgradeSkill();
    void SetItemStatus(bool shown);
    void SetClickStatus(bool active);

protected:
    void Start() override;
};

}  // namespace game
