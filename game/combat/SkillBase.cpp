/*
 * Drives a skill button through ready, in use and cooling down, and announces the skill by
 * broadcasting UseSkill. Both timers count up: time towards cd, tempTime towards useTime.
 */
#include "game/combat/SkillBase.h"

#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/framework/core/EventCenter.h"

namespace game {

void SkillBase::Start()
{
    // A full timer makes a button that is not ready finish its cooldown on its first Update,
    // provided cd was set before.
    time = cd;
    tempTime = 0.0f;
}

void SkillBase::Update()
{
    const float delta = engine::Time::DeltaTime();
    if (!isReady) CoolDown(delta);
    if (isSkillDurative && isUse) Run(delta);
}

void SkillBase::CoolDown(float delta)
{
    time += delta;
    // With cd 30 and 12 seconds gone, the fill is 0.6 and the text 18.0.
    if (image_SkillCD) image_SkillCD->fillAmount = cd > 0.0f ? 1.0f - time / cd : 0.0f;
    SetText(cd - time);
    if (time < cd) return;
    isReady = true;
    time = 0.0f;
    if (text_SkillCD) text_SkillCD->text.clear();
}

// Cooldown starts here, after the use time, because isReady stays true while the skill runs.
void SkillBase::Run(float delta)
{
    tempTime += delta;
    SetText(useTime - tempTime);
    if (tempTime < useTime) return;
    EventCenter::Broadcast(EventTypeEnum::UseSkill, skillType);  // the toggled effect ends
    time = 0.0f;
    tempTime = 0.0f;
    isReady = false;
    isUse = false;
    if (text_SkillCD) text_SkillCD->text.clear();
}

void SkillBase::SkillAction()
{
    if (!isReady) return;
    if (isSkillDurative) {
        if (isUse) return;
        tempTime = 0.0f;
        isUse = true;
        EventCenter::Broadcast(EventTypeEnum::UseSkill, skillType);
        return;
    }
    if (isUse) return;
    isUse = true;
    EventCenter::Broadcast(EventTypeEnum::UseSkill, skillType);
    ResetCd();
}

// Leaves time alone; CoolDown and ClearCD have already set it to zero.
void SkillBase::ResetCd()
{
    isReady = false;
    isUse = false;
    ShowCancel(false);
}

void SkillBase::CancelSkill()
{
    isUse = false;
    ShowCancel(false);
}

void SkillBase::ClearCD()
{
    isReady = true;
    time = 0.0f;
    if (text_SkillCD) text_SkillCD->text.clear();
    if (image_SkillCD) image_SkillCD->fillAmount = 0.0f;
}

void SkillBase::ShowCancel(bool shown)
{
    if (engine::Transform* cancel = GetTransform()->Find("Cancel")) cancel->GetSceneObject()->SetActive(shown);
}

void SkillBase::SetText(float seconds)
{
    if (text_SkillCD) text_SkillCD->text = engine::format::Fixed(seconds, 1);
}

}  // namespace game
