/*
 * Handles the end of an exploding zombie in one step: kill accounting, removal from the battle
 * lists, then the blast. The blast does its own damage when it starts, so this code only places it
 * and passes on the zombie's damage.
 */
#include "game/enemies/skills/MyRemoveList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/ZombieExploseDamage.h"
#include "game/enemies/ZombieHealth.h"

namespace game {

void MyRemoveList::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("ExplodeObj", ExplodeObj);
    fields.Add("ExplodePos", ExplodePos);
}

void MyRemoveList::OnEnter()
{
    engine::SceneObject* owner = GetOwnerDefault(sceneNode);
    if (!owner) {
        Finish();
        return;
    }
    if (auto* health = owner->GetComponent<ZombieHealth>()) health->AddStageInfo();
    auto* agent = owner->GetComponent<MonsterAgent>();
    if (agent) AiBattleLink::Current().RemoveFromLists(*agent);
    engine::SceneObject* at = ExplodePos.Get() ? ExplodePos.Get() : owner;
    if (engine::SceneObject* blast = engine::Instantiate(ExplodeObj.Value())) {
        blast->GetTransform()->SetPosition(at->GetTransform()->GetPosition());
        // Must be set before the blast's Start, which reads it once. A zombie with _damage 20
        // gives a blast of 60, as the blast triples it.
        if (auto* damage = blast->GetComponent<ZombieExploseDamage>()) damage->damage = agent ? agent->_damage : 0.0f;
    }
    Finish();
}

}  // namespace game
