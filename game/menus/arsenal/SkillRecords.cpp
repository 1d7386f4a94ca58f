/*
 * Gives the skill entries and slots one way to reach a skill's save record and to show its icon
 * and level. Take returns the pointer stored in the save, so callers share one record per skill.
 */
#include "game/menus/arsenal/SkillRecords.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

namespace game::SkillRecords {

std::shared_ptr<SaveSkillData> Take(int skillID)
{
    auto& records = SaveData::Instance().SaveSkillDataDic;
    if (!records) records.emplace();
    // Indexing inserts a null pointer for an unknown ID, which the next line replaces with a new
    // record.
    auto& record = (*records)[skillID];
    if (!record) record = std::make_shared<SaveSkillData>(1, 1);
    return record;
}

void ShowIconAndLevel(const SkillData& row, const SaveSkillData& record, engine::Image* icon, engine::Text* level)
{
    if (icon) icon->sprite = MediumManager::Instance()->GetUISprite(SpriteAtlasEnum::SkillAtlas, row.Name);
    if (level) level->text = LevelText(record.SkillLevel);
}

std::string LevelText(int level)
{
    return MediumManager::Instance()->LocalTextOr("1353", "LV.") + std::to_string(level);
}

}  // namespace game::SkillRecords
