/*
 * Shows one skill in either its locked or its unlocked form, decided by comparing the save's
 * RankBestLevel with the row's LevelLimit. Init fills the entry, and SetSkillStatus then swaps the
 * choose button for the chosen mark.
 */
#include "game/menus/arsenal/SkillItem.h"

#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"
#include "game/menus/arsenal/SkillRecords.h"

#include <utility>

namespace game {

void SkillItem::Init(int id, std::shared_ptr<SkillData> row)
{
    SkillID = id;
    skillData = std::move(row);
    if (!skillData) return;
    const bool locked = IsLocked();
    if (Unlock) Unlock->SetActive(!locked);
    if (Lock) Lock->SetActive(locked);
    if (locked) {
        if (text_LockText) {
            std::string line = MediumManager::Instance()->LocalTextOr("1366", "UNLOCKS AT LV. {0}");
            // The 3 is the length of "{0}"; with a limit of 5 the fallback reads "UNLOCKS AT LV.
            // 5". A text without the placeholder is shown unchanged.
            if (const std::size_t at = line.find("{0}"); at != std::string::npos)
                line.replace(at, 3, std::to_string(skillData->LevelLimit));
            text_LockText->text = line;
        }
        return;
    }
    if (text_Name) text_Name->text = skillData->Name;
    // Take creates a missing record, so it must stay behind the lock check or locked skills would
    // enter the save.
    SaveSkill = SkillRecords::Take(SkillID);
    SkillRecords::ShowIconAndLevel(*skillData, *SaveSkill, image_Icon.Get(), text_Level.Get());
}

void SkillItem::SetSkillStatus(bool chosen)
{
    if (Equipment) Equipment->SetActive(chosen);
    if (btn_Select) btn_Select->GetSceneObject()->SetActive(!chosen);
}

// Reaching the limit exactly unlocks the skill, and an entry without a row counts as not locked.
bool SkillItem::IsLocked() const { return skillData && SaveData::Instance().RankBestLevel < skillData->LevelLimit; }

}  // namespace game
