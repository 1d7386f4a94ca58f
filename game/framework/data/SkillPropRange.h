#pragma once

namespace game {

// The upgrade constants of skills.
class SkillPropRange
{
public:
    int InitLevelCard = 10;    // skill cards to upgrade from level 1
    int SkillAddCardNum = 10;  // further skill cards per level
    int SkillMaxLevel = 30;

    // Skill cards the upgrade from `level` (1 and up) spends.
    int UpgradeCards(int level) const { return InitLevelCard + SkillAddCardNum * (level - 1); }
};

}  // namespace game
