/*
 * Turns skill rows, player records and distances into the numbers and choices the skill actions
 * use. Skill values take two steps: a type picks its first row, and that row's ID then asks the
 * MediumManager for the levelled values. The shield-or-stair choice goes the other way, from a
 * record's skill ids to types. Nothing here keeps state between calls.
 */
#include "game/enemies/skills/SkillActionRules.h"

#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/BuildBehaviour.h"
#include "game/framework/data/SkillData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <cstdlib>

namespace game {

namespace {
const SkillData* FirstRow(SkillTypeEnum type)
{
    for (const auto& row : MediumManager::Instance()->GetSkillDatas())
        if (row && row->SkillTypeEnum == type) return row.get();
    return nullptr;
}
}  // namespace

float SkillActionRules::SkillDamage(SkillTypeEnum type)
{
    const SkillData* row = FirstRow(type);
    // A type without a row counts as 0 damage.
    return row ? MediumManager::Instance()->GetSkillPropValueByID(row->ID).damage : 0.0f;
}

float SkillActionRules::SkillDuration(SkillTypeEnum type)
{
    const SkillData* row = FirstRow(type);
    return row ? MediumManager::Instance()->GetSkillPropValueByID(row->ID).duration : 0.0f;
}

std::vector<SkillTypeEnum> SkillActionRules::TypesOf(const SportPlayerInfo* record)
{
    std::vector<SkillTypeEnum> types;
    if (!record || !record->SkillList) return types;
    // The result follows the order of the record's ids; an id without a row adds nothing, and a
    // repeated id repeats its type.
    for (int id : *record->SkillList)
        for (const auto& row : MediumManager::Instance()->GetSkillDatas())
            if (row && row->ID == id) types.push_back(row->SkillTypeEnum);
    return types;
}

bool SkillActionRules::BuildsShield(const SportPlayerInfo* record)
{
    const auto types = TypesOf(record);
    const bool stair = std::ranges::find(types, SkillTypeEnum::Platform) != types.end();
    const bool shield = std::ranges::find(types, SkillTypeEnum::Shield) != types.end();
    // With no record, or with both skills, a random draw decides. Otherwise only a stair without a
    // shield gives false, so a record with neither skill still builds a shield.
    if (!record || (stair && shield)) return engine::Random::Value() <= 0.5f;
    return !stair;
}

float SkillActionRules::NeedlePercent(float tableValue, int streak, float level)
{
    float p = tableValue;
    // Each step draws anew and compounds. With level 0.1, a table value of 10 and a streak of 2
    // end between 12.1 and 14.4; a streak of -2 ends between 8.1 and 6.4, and 0 leaves 10.
    for (int i = 0; i < std::abs(streak); ++i) {
        const float u = engine::Random::Range(level, 2.0f * level);
        p = streak > 0 ? p + p * u : p - p * u;
    }
    return p;
}

float SkillActionRules::NeedleHeal(const SportPlayerInfo* record, float percent)
{
    // The percentage is in whole units: 20 on a Health of 150 heals 30.
    return record ? percent * record->Health / 100.0f : RecordlessNeedleHeal;
}

float SkillActionRules::ThrowSpeed(float distance) { return engine::Mathf::Clamp(distance, 0.0f, MaxThrowSpeed); }

bool SkillActionRules::Build(engine::SceneObject& builder, bool shield, float rayLength)
{
    return BuildBehaviour::Raise(*builder.GetTransform(),
                                 shield ? BuildBehaviour::ShieldPath : BuildBehaviour::StairPath, rayLength,
                                 shield ? SkillTypeEnum::Shield : SkillTypeEnum::Platform);
}

}  // namespace game
