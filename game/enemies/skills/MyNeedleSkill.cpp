/*
 * Heals the body in a single call on entry, unlike the buff of MyHealSkill, then plays the needle
 * sound and shows the effect. The percentage comes from the skill's damage value, the saved streak
 * count and the match difficulty, and SkillActionRules turns it into health points using the
 * participant record.
 */
#include "game/enemies/skills/MyNeedleSkill.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/battle/GameManager.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieHealth.h"
#include "game/enemies/skills/SkillActionRules.h"
#include "game/framework/audio/AudioManager.h"
#include "game/framework/audio/AudioType.h"
#include "game/framework/save/SaveData.h"

namespace game {

void MyNeedleSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("NeedleEffect", NeedleEffect);
}

void MyNeedleSkill::OnEnter()
{
    engine::SceneObject* go = GetOwnerDefault(sceneNode);
    if (!go) return;
    engine::Log::Info("加血。。。。。。。");
    // 0.02 is the difficulty used when no GameManager exists.
    const float level = GameManager::Instance() ? GameManager::Instance()->MatchDifficultLevel : 0.02f;
    const float percent = SkillActionRules::NeedlePercent(SkillActionRules::SkillDamage(SkillTypeEnum::Needle),
                                                          SaveData::Instance().StreakCount, level);
    auto* agent = go->GetComponent<MonsterAgent>();
    // The record may be null here, so NeedleHeal has to cope with a body that has none.
    if (auto* health = go->GetComponent<ZombieHealth>())
        health->AddHealth(SkillActionRules::NeedleHeal(agent ? agent->playerInfo.get() : nullptr, percent));
    AudioManager::Instance()->PlaySound(AudioType::Needle, go->GetTransform()->GetPosition(), 1.0f);
    if (!NeedleEffect.Value().empty())
        if (engine::SceneObject* effect = engine::Instantiate(NeedleEffect.Value(), go->GetTransform())) {
            // The effect is a child of the body, so a zero local position puts it at the body's
            // origin and it moves along with it.
            effect->GetTransform()->SetLocalPosition({});
            effect->GetTransform()->SetEulerAngles({-90.0f, 0.0f, 0.0f});
        }
    Finish();
}

}  // namespace game
