#pragma once
#include "game/framework/save/SaveSkillData.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class SkillData;

// The per-skill save records as the skill panel reads them: a skill shown unlocked becomes owned at level 1.
namespace SkillRecords {

// The record of `skillID`, made (level 1, owned, no cards) when the save has none.
std::shared_ptr<SaveSkillData> Take(int skillID);
// The skill's icon from the skill atlas and its level label ("LV.3" in the player's language).
void ShowIconAndLevel(const SkillData& row, const SaveSkillData& record, engine::Image* icon, engine::Text* level);
std::string LevelText(int level);

}  // namespace SkillRecords
}  // namespace game
