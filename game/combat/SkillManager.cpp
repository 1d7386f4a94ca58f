/*
 * Builds the skill buttons, passes key presses to them and applies resets and cancels to the whole
 * bar. SetUpSkill fills list_SKill, and Update matches keys to buttons by their place in that
 * list, so skills need to be set up in slot order. The separate night-vision button is not in the
 * list, so the bar-wide calls do not reach it.
 */
#include "game/combat/SkillManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/TouchButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/SkillBase.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"

#include <array>

namespace game {

namespace {
constexpr std::array<engine::KeyCode, 3> Keys{engine::KeyCode::Z, engine::KeyCode::X, engine::KeyCode::C};
}

void SkillManager::Awake() { instance = engine::Ref<SkillManager>(this); }

void SkillManager::OnDestroy()
{
    // Clears the entry just for its own instance, so a newer manager that has already registered
    // is kept.
    if (instance.Get() == this) instance = {};
}

// The count includes the new button: as the third child it sits at (120 + 20) * 2 = 280, and as
// the first at 0.
float SkillManager::SlotX(int childCount, engine::Vector2 cellSize, engine::Vector2 spacing)
{
    return (cellSize.x + spacing.x) * float(childCount - 1);
}

engine::Vector2 SkillManager::SlotPosition(int i, int childCount) const
{
    if (i >= 0 && i < int(SlotPositions.size())) return SlotPositions[std::size_t(i)];
    return {SlotX(childCount, CellSize, Spacing), 0.0f};
}

void SkillManager::SetUpSkill(int i, const SkillData& data)
{
    if (!skillPrefab || !skillContent) return;
    engine::SceneObject* made = engine::Instantiate(*skillPrefab, skillContent.Get());
    made->SetActive(true);
    const auto buttons = made->GetComponentsInChildren<SkillBase>(true);
    if (buttons.empty()) return;
    SkillBase* button = buttons.front();
    list_SKill.push_back(engine::Ref<SkillBase>(button));

    if (auto* rect = made->GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta(CellSize);
        // Read after Instantiate has added the button, as SlotX expects.
        rect->SetAnchoredPosition(SlotPosition(i, skillContent->GetChildCount()));
    }
    const SkillPropValue values = MediumManager::Instance()->GetSkillPropValueByID(data.ID);
    button->cd = values.cd;
    button->skillType = data.SkillTypeEnum;
    // Night vision is a toggle, so it needs a use time after which SkillBase sends the second
    // UseSkill to end it.
    if (data.SkillTypeEnum == SkillTypeEnum::NightVision) {
        button->isSkillDurative = true;
        button->useTime = values.duration;
    }
    if (engine::Transform* icon = made->GetTransform()->Find("Icon"))
        if (auto* image = icon->GetSceneObject()->GetComponent<engine::Image>())
            image->sprite =
                MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::SkillAtlas, EnumName(data.SkillTypeEnum));
    if (auto* touch = made->GetComponent<engine::TouchButton>())
        touch->SetKey(i >= 0 && i < int(Keys.size()) ? Keys[std::size_t(i)] : engine::KeyCode::None);
}

void SkillManager::Update()
{
    for (std::size_t i = 0; i < Keys.size(); ++i)
        if (engine::Input::GetKeyDown(Keys[i]) && list_SKill.size() > i && list_SKill[i]) list_SKill[i]->SkillAction();
    if (engine::Input::GetKeyDown(engine::KeyCode::N) && NightVisionSkill) NightVisionSkill->SkillAction();
}

// Durative skills are passed over, since they enter cooldown by themselves when their use time
// ends.
void SkillManager::ResetCd()
{
    for (auto& button : list_SKill)
        if (button && button->isUse && !button->isSkillDurative) button->ResetCd();
}

void SkillManager::CancelSkill()
{
    for (auto& button : list_SKill)
        if (button && button->isUse) button->CancelSkill();
}

// A durative skill in progress keeps running, because ClearCD does not touch isUse.
void SkillManager::ClearCd()
{
    for (auto& button : list_SKill)
        if (button) button->ClearCD();
}

void SkillManager::InitNightVisionSkill()
{
    if (!NightVisionSkill) return;
    NightVisionSkill->isSkillDurative = true;
    NightVisionSkill->cd = NightVisionCd;
    NightVisionSkill->useTime = NightVisionUseTime;
    NightVisionSkill->skillType = SkillTypeEnum::NightVision;
    // Makes the button usable at once, without a pass through CoolDown.
    NightVisionSkill->isReady = true;
}

}  // namespace game
