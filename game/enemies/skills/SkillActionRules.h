#pragma once
#include "engine/core/Vector3.h"
#include "game/framework/data/SkillTypeEnum.h"

#include <vector>

namespace engine {
class SceneObject;
}

namespace game {

class SportPlayerInfo;

// The numbers behind the bodies' skill actions, apart from the actions so they can be checked alone.
class SkillActionRules
{
public:
    static constexpr float MaxThrowSpeed = 12.0f;
    static constexpr float RecordlessNeedleHeal = 50.0f;
    static constexpr float BuildRay = 3.0f;

    // The levelled values of the first skill row of that type.
    static float SkillDamage(SkillTypeEnum type);
    static float SkillDuration(SkillTypeEnum type);
    // The skill types a record's skill ids stand for.
    static std::vector<SkillTypeEnum> TypesOf(const SportPlayerInfo* record);
    // True: a shield; false: a stair.
    static bool BuildsShield(const SportPlayerInfo* record);
    // The needle's heal percentage moved by the player's streak.
    static float NeedlePercent(float tableValue, int streak, float level);
    static float NeedleHeal(const SportPlayerInfo* record, float percent);
    static float ThrowSpeed(float distance);
    // Raises a stair or a shield 2 m ahead of the builder; false without ground.
    static bool Build(engine::SceneObject& builder, bool shield, float rayLength);
};

}  // namespace game
