/*
 * Hands each skill to the skill bar when there is one, otherwise to the prepared slot of its
 * index, and keeps the rows that were placed.
 */
#include "game/hud/TouchController.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"
#include "game/hud/HudCanvas.h"

#include <string>

namespace game {

void TouchController::Awake() { HudCanvas::PutBehindPanels(*GetSceneObject()); }

void TouchController::SetUpSkill(int index, std::shared_ptr<SkillData> row)
{
    if (!row) return;
    if (skillBar) {
        skillBar->SetUpSkill(index, *row);
        skills.push_back(std::move(row));
        return;
    }
    // A refused skill is not added to skills, so a row's position there can differ from its slot
    // index.
    if (!skillContent || index < 0 || index >= skillContent->GetChildCount()) {
        engine::Log::Error("TouchController: no skill slot " + std::to_string(index) + " for '" + row->Name +
                           "'; the skill gets no button");
        return;
    }
    engine::SceneObject* slot = skillContent->GetChild(index)->GetSceneObject();
    slot->SetActive(true);
    // A slot without an Icon child or image is still shown and its skill kept; only the picture is
    // left out.
    if (engine::Transform* icon = slot->GetTransform()->Find("Icon"))
        if (auto* image = icon->GetSceneObject()->GetComponent<engine::Image>())
            image->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::SkillAtlas, row->Name);
    // TODO: pressing a slot uses the skill once the skill bar with its cooldowns drives these slots.
    skills.push_back(std::move(row));
}

}  // namespace game
