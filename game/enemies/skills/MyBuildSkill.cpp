/*
 * On entry, picks shield or stair from the participant record, hands the building to
 * SkillActionRules and finishes at once.
 */
#include "game/enemies/skills/MyBuildSkill.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/skills/SkillActionRules.h"

namespace game {

void MyBuildSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("ShieldPrefab", ShieldPrefab);
    fields.Add("StairPrefab", StairPrefab);
}

void MyBuildSkill::OnEnter()
{
    engine::SceneObject* go = GetOwnerDefault(sceneNode);
    if (!go) return;
    auto* agent = go->GetComponent<MonsterAgent>();
    engine::Log::Info("建造。。。。。。。");
    // A body without a MonsterAgent passes a null record, so BuildsShield makes the choice in that
    // case too.
    SkillActionRules::Build(*go, SkillActionRules::BuildsShield(agent ? agent->playerInfo.get() : nullptr),
                            SkillActionRules::BuildRay);
    Finish();
}

}  // namespace game
