/*
 * Picks a random grenade from the bot's skills, puts it in the hand and throws it at the behaviour
 * tree's current target. OnEnter chooses, sets up and holds the grenade, then starts ThrowItem and
 * finishes without waiting for it. ThrowItem lets go 0.3 s later and sets the speed by the
 * distance at that moment.
 */
#include "game/enemies/skills/MyThrowSkill.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/combat/GrenadeScript.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/LiveTarget.h"
#include "game/enemies/MonsterAgent.h"
#include "game/enemies/skills/SkillActionRules.h"
#include "game/framework/core/TransformExtensions.h"

namespace game {

namespace {
// Gives null when the agent, its tree or the variable is missing, when the variable holds another
// type, or when LiveTarget rejects the object.
engine::SceneObject* TreeTarget(const MonsterAgent* agent)
{
    if (!agent || !agent->monsterBT) return nullptr;
    engine::ai::SharedVariable* variable = agent->monsterBT->GetVariable("TargetObj");
    if (!variable) return nullptr;
    const auto* object = std::get_if<engine::Ref<engine::SceneObject>>(&variable->GetValue());
    return object && LiveTarget::Holds(object->Get()) ? object->Get() : nullptr;
}
}  // namespace

void MyThrowSkill::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("sceneNode", sceneNode);
    fields.Add("FragPrefab", FragPrefab);
    fields.Add("SmokePrefab", SmokePrefab);
    fields.Add("FreezePrefab", FreezePrefab);
    fields.Add("FirePrefab", FirePrefab);
    fields.Add("Target", Target);
}

// Id 1, the remaining throwable skill, falls to the default and gives the frag grenade.
const std::string& MyThrowSkill::PrefabFor(int id) const
{
    switch (id) {
    case 3:
        return SmokePrefab.Value();
    case 5:
        return FirePrefab.Value();
    case 7:
        return FreezePrefab.Value();
    default:
        return FragPrefab.Value();
    }
}

void MyThrowSkill::OnEnter()
{
    engine::SceneObject* go = GetOwnerDefault(sceneNode);
    if (!go) return;
    throwIds.clear();
    auto* agent = go->GetComponent<MonsterAgent>();
    const SportPlayerInfo* record = agent ? agent->playerInfo.get() : nullptr;
    // A skill list of 2, 3, 5 leaves 3 and 5 to choose from. A record without a list leaves
    // nothing to throw, while a body without a record always gets the frag grenade.
    if (record && record->SkillList) {
        for (int id : *record->SkillList)
            if (id == 1 || id == 3 || id == 5 || id == 7) throwIds.push_back(id);
    } else if (!record) {
        throwIds = {1};
    }
    // Written even when null, so a target from an earlier entry is not kept.
    Target.SetValue(engine::Ref<engine::SceneObject>(TreeTarget(agent)));
    if (!Target.Get() || throwIds.empty()) return;  // nothing to throw at, or nothing to throw

    engine::Transform* hand = TransformExtensions::FindChild_ByTag(go->GetTransform(), "ThrowPoint");
    if (!hand) hand = go->GetTransform();
    const int id = throwIds[std::size_t(engine::Random::Range(0, int(throwIds.size())))];
    engine::SceneObject* item = engine::Instantiate(PrefabFor(id), hand);
    if (!item) {
        Finish();
        return;
    }
    if (auto* grenade = item->GetComponent<GrenadeScript>()) {
        grenade->_targetLayers = agent ? agent->_targetLayers : 0;
        grenade->_isEnemy = true;
        // Damage and credit come from the record; without one, the grenade carries
        // RecordlessDamage and belongs to no side.
        grenade->_damage = record ? record->Damage : RecordlessDamage;
        grenade->id = record ? record->UID : HealthManager::NoSideUID;
    }
    item->GetTransform()->SetLocalPosition({});
    // Shrunk by HandScale to offset the scale of the hand it hangs from.
    item->GetTransform()->SetLocalScale(engine::Vector3(1.0f, 1.0f, 1.0f) / HandScale);
    if (auto* capsule = item->GetComponent<engine::CapsuleCollider>()) capsule->isTrigger = false;
    if (auto* body = item->GetComponent<engine::Rigidbody>()) body->isKinematic = true;  // held until the throw
    StartRoutine(ThrowItem(item, go, Target.Value()));
    Finish();
}

engine::Routine MyThrowSkill::ThrowItem(engine::Ref<engine::SceneObject> grenade, engine::Ref<engine::SceneObject> body,
                                        engine::Ref<engine::SceneObject> target)
{
    co_await engine::WaitForSeconds(0.3f);
    // Grenade or thrower may have been destroyed during the wait, so both references are tested
    // again.
    if (!grenade || !body) co_return;
    // Detached with its world pose kept, so it leaves from where the hand is now and no longer
    // follows it.
    grenade->GetTransform()->SetParent(nullptr, true);
    // With a level forward this points 45 degrees up: forward (0, 0, 1) gives about (0, 0.71,
    // 0.71).
    const engine::Vector3 up = (body->GetTransform()->GetForward() + engine::Vector3(0.0f, 1.0f, 0.0f)).Normalized();
    // Measured from the body and not the hand. A target destroyed during the wait counts as
    // distance 0, and the throw still happens.
    const float distance =
        target ? (target->GetTransform()->GetPosition() - body->GetTransform()->GetPosition()).Magnitude() : 0.0f;
    const float speed = SkillActionRules::ThrowSpeed(distance);
    engine::Log::Info("投掷速度：" + std::to_string(speed));
    if (auto* rigid = grenade->GetComponent<engine::Rigidbody>()) {
        // Physics must take over again before the velocity is set, as a kinematic body is not
        // driven by it. A speed of 10 on level ground adds about 7.1 forward and 7.1 up.
        rigid->isKinematic = false;
        rigid->SetVelocity(rigid->GetVelocity() + up * speed);
    }
}

}  // namespace game
