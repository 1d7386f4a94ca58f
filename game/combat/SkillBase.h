#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillTypeEnum.h"

namespace game {

// One skill button. Instant skills cool down from the press; a durative skill runs for its use time (its effect
// gets a second UseSkill at the end) and then cools down.
class SkillBase : public engine::Behaviour
{
public:
    engine::Ref<engine::Image> image_SkillCD;
    engine::Ref<engine::Text> text_SkillCD;
    float cd = 0.0f;
    float useTime = 0.0f;
    bool isReady = false;
    bool isUse = false;
    bool isSkillDurative = false;
    SkillTypeEnum skillType = SkillTypeEnum::None;
    float time = 0.0f;
    float tempTime = 0.0f;

    // A press of the button.
    void SkillAction();
    // Into cooldown.
    void ResetCd();
    // Out of the in-use state without a cooldown.
    void CancelSkill();
    // Ready at once.
    void ClearCD();

protected:
    void Start() override;
    void Update() override;

private:
    void CoolDown(float delta);
    void Run(float delta);
    void ShowCancel(bool shown);
    void SetText(float seconds);
};

}  // namespace game
