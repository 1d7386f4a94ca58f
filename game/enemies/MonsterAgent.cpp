/*
 * Turns table rows or a participant record into health, attack numbers and tree variables, then
 * lets the behaviour trees steer the body through the movement, sight and attack orders. Awake
 * collects the trees before anything can be written to them, and SetData fills in the numbers
 * later. Update holds everything off until the match starts, then only feeds the walk animation.
 * Two flags cut across this: isFreeze blocks movement and turning for a while, and stopped keeps
 * the first Update and a thaw from switching the tree back on.
 */
#include "game/enemies/MonsterAgent.h"

#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/battle/SportPlayerInfo.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/IAttackAgent.h"
#include "game/enemies/MonsterFreezeLook.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"
#include "game/framework/state/MediumManager.h"

#include <algorithm>
#include <string>

namespace game {
namespace {
constexpr float WalkSpeedScale = 3.5f;  // agent speed that plays the walk at its authored pace

// A participant without a skill list has no skill; otherwise one match with the ids is enough.
bool HasSkill(const SportPlayerInfo& pInfo, std::initializer_list<int> ids)
{
    if (!pInfo.SkillList) return false;
    return std::ranges::any_of(*pInfo.SkillList, [&](int id) { return std::ranges::find(ids, id) != ids.end(); });
}

// The cooldown of the first skill row of that type; 0 with an error line when the table has none.
float FirstSkillCd(SkillTypeEnum type)
{
    for (const auto& row : MediumManager::Instance()->GetSkillDatas())
        if (row && row->SkillTypeEnum == type) return row->CD;
    engine::Log::Error("MonsterAgent: the skill table has no row of type " + std::to_string(int(type)) +
                       "; its cooldown variable is 0.");
    return 0.0f;
}

bool IsTeachLevel() { return GameManager::Instance()->IsTeachLevel; }
}  // namespace

void MonsterAgent::Awake()
{
    // The trees must be collected first, because ChangeBTbyGroup walks the collected list. On a
    // teach level no tree is started here.
    CollectTrees();
    if (!IsTeachLevel()) ChangeBTbyGroup(0);
    FindParts();
    SetIsKinematic(true);
}

void MonsterAgent::CollectTrees()
{
    for (auto* tree : GetComponents<engine::ai::BehaviorTree>()) {
        tree->SetVariableValue("Agent", static_cast<engine::Behaviour*>(this));
        _thisBTs.emplace_back(tree);
    }
    // A default, so that monsterBT is set even when ChangeBTbyGroup is not called.
    if (!_thisBTs.empty()) monsterBT = _thisBTs.front();
}

void MonsterAgent::FindParts()
{
    agent = GetComponent<engine::NavMeshAgent>();
    obstacle = GetComponent<engine::NavMeshObstacle>();
    mhealth = GetComponent<ZombieHealth>();
    // IAttackAgent is a plain interface, so it is found by casting each behaviour in turn; the
    // first one that implements it wins.
    for (auto* behaviour : GetComponents<engine::Behaviour>())
        if (auto* attack = dynamic_cast<IAttackAgent*>(behaviour)) {
            attackAgent = attack;
            break;
        }
    _animator = GetComponentInChildren<engine::Animator>(true);
}

void MonsterAgent::FindMissingParts()
{
    // One missing part repeats the whole search, which is harmless because it only assigns the
    // same fields again.
    if (!agent || !obstacle || !mhealth || !attackAgent || !_animator) FindParts();
}

void MonsterAgent::Start()
{
    FindMissingParts();
    // A body that appears after the end of the match must not begin to fight.
    if (AiBattleLink::Current().IsGameFinished()) StopAIBehavior();
}

// Starts each tree of the group and stops the others. With trees of groups 0, 0 and 1, asking for
// 0 runs the first two and leaves the second as monsterBT, since the last match wins. If no tree
// has the group, all are stopped and monsterBT keeps its old value.
void MonsterAgent::ChangeBTbyGroup(int group)
{
    for (const auto& ref : _thisBTs) {
        engine::ai::BehaviorTree* tree = ref.Get();
        if (!tree) continue;
        if (tree->GetGroup() == group) {
            tree->SetEnabled(true);
            tree->StartBehavior();
            monsterBT = tree;
        } else {
            tree->StopBehavior();
            tree->SetEnabled(false);
        }
    }
}

void MonsterAgent::StopAIBehavior()
{
    stopped = true;
    for (const auto& tree : _thisBTs)
        if (tree) tree->SetEnabled(false);
    if (agent) agent->SetEnabled(false);
}

void MonsterAgent::LoadRow()
{
    const auto& rows = MediumManager::Instance()->ZombieDatas();
    const auto row = std::ranges::find_if(rows, [this](const auto& entry) { return entry && entry->Id == m_Id; });
    if (row == rows.end()) {
        engine::Log::Error("MonsterAgent '" + GetSceneObject()->GetName() + "': no zombie row with Id " +
                           std::to_string(m_Id) + "; the body keeps zero stats.");
        // Clears what an earlier row may have left, but keeps the Id that was asked for.
        m_Data = ZombieData();
        m_Data.Id = m_Id;
        return;
    }
    m_Data = **row;
}

// The order matters: LoadRow fills m_Data, which the later steps read, and health is set before
// WriteSceneVariables publishes it to the trees.
void MonsterAgent::SetData(float HpRadio, float DmgRadio)
{
    FindMissingParts();
    IsSummer = false;
    LoadRow();
    if (auto* health = mhealth.Get()) {
        // The fraction of Hp is dropped before scaling: 100.5 with a ratio of 1.5 gives 150, not
        // 150.75.
        health->maxHealth = float(int(m_Data.Hp)) * HpRadio;
        health->health = health->maxHealth;
    }
    playerInfo = nullptr;
    m_AtkType = m_Data.AtkType;
    _damage = m_Data.AtkDmg * DmgRadio;
    JumpHight = m_Data.JumpHight;
    if (attackAgent) attackAgent->SetAttackData(m_Data.AtkDmg * DmgRadio, m_Data.AtkSpan, m_Data.AtkRange, nullptr);
    // The same half metre that MeleeAttack adds to its reach, so the tree's distance and the
    // strike's agree.
    SetMainTreeVariable("AtkRange", m_Data.AtkRange + 0.5f);
    WriteZombieSkills();
    WriteSceneVariables();
}

// Splits the row's Skill text at '&'. For "3&7" the first pass takes "3" and moves begin to 2; the
// second finds no '&', so end becomes the length 3, the part is "7", and begin = 4 ends the loop.
void MonsterAgent::WriteZombieSkills()
{
    if (m_Data.Skill.empty()) return;
    const auto& skills = MediumManager::Instance()->ZombieSkillDatas();
    std::size_t begin = 0;
    while (begin <= m_Data.Skill.size()) {
        const std::size_t end = std::min(m_Data.Skill.find('&', begin), m_Data.Skill.size());
        const std::string part = m_Data.Skill.substr(begin, end - begin);
        begin = end + 1;
        engine::Log::Info(part);
        const auto row =
            std::ranges::find_if(skills, [&](const auto& entry) { return entry && std::to_string(entry->Id) == part; });
        if (row == skills.end()) {
            engine::Log::Error("MonsterAgent '" + GetSceneObject()->GetName() + "': no zombie skill with Id '" + part +
                               "'; the skill is left out.");
            continue;
        }
        // The row's Name builds the variable names: "Throw" would set CanThrow and ThrowCD. A Cd
        // of 0 leaves the tree's own value in place.
        SetMainTreeVariable("Can" + (*row)->Name, true);
        if ((*row)->Cd != 0.0f) SetMainTreeVariable((*row)->Name + "CD", (*row)->Cd);
    }
}

void MonsterAgent::SetData(float /*Dmg*/, std::shared_ptr<SportPlayerInfo> pInfo)
{
    FindMissingParts();
    LoadRow();
    // On a teach level a bot gets only its health and its record: its trees go off, it stands
    // still, and no attack data is set.
    if (pInfo && IsTeachLevel()) {
        if (auto* health = mhealth.Get()) health->maxHealth = health->health = pInfo->Health;
        for (const auto& tree : _thisBTs)
            if (tree) tree->SetEnabled(false);
        Stop();
        playerInfo = pInfo;
        return;
    }
    playerInfo = pInfo;
    if (pInfo) {
        if (auto* health = mhealth.Get()) health->maxHealth = health->health = pInfo->Health;
        // Must run before CheckMasterMode: it writes a random CheckMoveTime, which would overwrite
        // the shorter one of master mode.
        WriteBotSkillVariables(*pInfo);
        IsBadGuy = pInfo->IsBadGuy;
    }
    m_AtkType = m_Data.AtkType;
    if (pInfo) {
        if (attackAgent) attackAgent->SetAttackData(pInfo->Damage, m_Data.AtkSpan, m_Data.AtkRange, playerInfo);
        // Cleared so that CheckMasterMode can apply the mode again to the freshly written
        // variables; it also needs playerInfo, set above.
        _isMaster = false;
        CheckMasterMode();
    } else if (attackAgent) {
        attackAgent->SetAttackData(m_Data.AtkDmg, m_Data.AtkSpan, m_Data.AtkRange, nullptr);
    }
    // Spreads the bots' fighting distances: a row range of 100 gives a value between 30 and 100.
    SetMainTreeVariable("AtkRange", engine::Random::Range(m_Data.AtkRange - 70.0f, m_Data.AtkRange));
    WriteSceneVariables();
}

void MonsterAgent::WriteSceneVariables()
{
    engine::ai::SceneObjectList waypoints;
    for (engine::SceneObject* point : engine::SceneObject::FindGameObjectsWithTag(BattleLayers::WayPointTag))
        waypoints.emplace_back(point);
    const bool defence = GameEnum(SaveData::Instance().GameEnum) == GameEnum::SPDEFENCE_MODE;
    // Health is read once here, so callers set it first; only trees of group 0 receive it.
    const float health = mhealth ? mhealth->health : 0.0f;
    for (const auto& ref : _thisBTs) {
        engine::ai::BehaviorTree* tree = ref.Get();
        if (!tree) continue;
        tree->SetVariableValue("Player", engine::SceneObject::FindWithTag(BattleLayers::PlayerTag));
        tree->SetVariableValue("WayPoints", waypoints);
        tree->SetVariableValue("PlayerPoint", engine::SceneObject::Find("playerPoint"));
        tree->SetVariableValue("IsDefence", defence);
        tree->SetVariableValue("MoveSpeed", m_Data.MoveSpeed);
        tree->SetVariableValue("RunSpeed", m_Data.RunSpeed);
        if (tree->GetGroup() == 0) tree->SetVariableValue("Health", health);
    }
}

void MonsterAgent::WriteBotSkillVariables(const SportPlayerInfo& pInfo)
{
    SetMainTreeVariable("SkillRange", pInfo.SkillRange);
    SetMainTreeVariable("ThrowCD", FirstSkillCd(SkillTypeEnum::Grenade));
    SetMainTreeVariable("BuildCD", FirstSkillCd(SkillTypeEnum::Shield));
    SetMainTreeVariable("NeedleCD", FirstSkillCd(SkillTypeEnum::Needle));
    SetMainTreeVariable("CanNeedle", HasSkill(pInfo, {2}));
    SetMainTreeVariable("CanBuild", HasSkill(pInfo, {4, 8}));
    SetMainTreeVariable("CanThrow", HasSkill(pInfo, {1, 3, 5, 7}));
    SetMainTreeVariable("CheckMoveTime", engine::Random::Range(0.5f, 1.0f));
    SetMainTreeVariable("coverRange", pInfo.coverRange);
}

void MonsterAgent::CheckMasterMode()
{
    // A Score of 0 or 1 changes nothing. From 2 on the switch happens once, and _isMaster turns
    // later calls into no-ops.
    if (_isMaster || !playerInfo || playerInfo->Score < 2) return;
    _isMaster = true;
    engine::Log::Info("开启高手模式" + playerInfo->Name);
    SetGroupZeroVariable("CheckMoveTime", 0.1f);
}

void MonsterAgent::Update()
{
    if (IsTeachLevel()) return;
    if (HoldBeforeStart()) return;
    // Undoes HoldBeforeStart once. The agent stays off until UpdatePosition has somewhere to send
    // it.
    if (_isFirst) {
        if (monsterBT && !stopped) monsterBT->SetEnabled(true);
        if (_animator) _animator->SetEnabled(true);
        _isFirst = false;
    }
    if (isFreeze) {
        if (_animator) _animator->speed = 0.0f;
        return;
    }
    DriveMoveSpeed();
}

// Repeats each frame until the match starts, so a part switched on in the meantime goes off again.
bool MonsterAgent::HoldBeforeStart()
{
    if (GameManager::Instance()->IsStart) return false;
    if (agent) agent->SetEnabled(false);
    if (monsterBT) monsterBT->SetEnabled(false);
    if (_animator) _animator->SetEnabled(false);
    return true;
}

void MonsterAgent::DriveMoveSpeed()
{
    // A disabled agent counts as standing, so the walk fades out instead of freezing at its last
    // speed.
    const float speed = agent && agent->IsEnabled() ? agent->GetVelocity().Magnitude() : 0.0f;
    m_Speed = speed / WalkSpeedScale;
    // Closes part of the gap each frame: at 0.02 s that is a fifth, so 0 moves towards 1 as 0.2,
    // then 0.36. The clamp stops frames longer than 0.1 s from overshooting.
    m_PreSpeed = m_PreSpeed + (m_Speed - m_PreSpeed) * std::clamp(engine::Time::DeltaTime() * 10.0f, 0.0f, 1.0f);
    m_Speed = m_PreSpeed;
    if (_animator) _animator->SetFloat("MoveSpeed", m_PreSpeed);
}

// Walks towards the point, or stands once nearer than stoppingDistance. Agent and obstacle take
// turns: one goes off before the other comes on. The distance test is strict, so a
// stoppingDistance of 0 never counts as near.
void MonsterAgent::UpdatePosition(engine::Vector3 targetPosition)
{
    if (isFreeze || !agent) return;
    const float stop = agent->stoppingDistance;
    if ((targetPosition - GetTransform()->GetPosition()).SqrMagnitude() < stop * stop) {
        agent->SetEnabled(false);
        if (obstacle) obstacle->SetEnabled(true);
        return;
    }
    if (obstacle) obstacle->SetEnabled(false);
    agent->SetEnabled(true);
    agent->SetDestination(targetPosition);
}

bool MonsterAgent::HasArrived() const
{
    // Without an agent no walk can be pending, so the body counts as arrived.
    if (!agent) return true;
    const float stop = agent->stoppingDistance;
    return (agent->GetDestination() - GetTransform()->GetPosition()).SqrMagnitude() < stop * stop;
}

void MonsterAgent::UpdateRotation(engine::Vector3 targetPosition)
{
    if (isFreeze) return;
    engine::Transform* self = GetTransform();
    engine::Vector3 direction = targetPosition - self->GetPosition();
    // Turning only about the vertical keeps the body upright when the target stands higher or
    // lower. A target straight above leaves no direction to look in, hence the zero test.
    direction.y = 0.0f;
    if (direction == engine::Vector3::Zero()) return;
    self->SetRotation(engine::Quaternion::Slerp(self->GetRotation(), engine::Quaternion::LookRotation(direction),
                                                engine::Time::DeltaTime() * 5.0f));
}

void MonsterAgent::Stop()
{
    if (agent) agent->SetEnabled(false);
    if (obstacle) obstacle->SetEnabled(true);
}

bool MonsterAgent::TryAttack()
{
    if (!attackAgent || !attackAgent->CanAttack()) return false;
    // The target can be null here; MeleeAttack and JumpAttack test for that at the moment of the
    // hit.
    attackAgent->Attack(targetTransform.Get());
    return true;
}

bool MonsterAgent::CanSeeTarget() const
{
    const engine::Transform* target = targetTransform.Get();
    if (!target || !attackAgent) return false;
    const engine::Transform* self = GetTransform();
    // Cheap range test before the ray; a target at exactly the attack distance is out of range.
    if (engine::Vector3::Distance(self->GetPosition(), target->GetPosition()) >= attackAgent->AttackDistance())
        return false;
    const auto hit = engine::Physics::Linecast(self->TransformPoint(attackOffset), target->TransformPoint(targetOffset),
                                               ignoreRaycast);
    // Something was struck: the target is seen only if that is the target itself or one of its
    // ancestors.
    if (hit) return ContainsTransform(target, hit->GetTransform());
    const engine::SceneObject* targetObject = target->GetSceneObject();
    // Nothing was struck. A target without a Collider could not have been, so the clear line is
    // enough; one with a Collider must also have a CharacterController and be active.
    if (!targetObject->GetComponent<engine::Collider>()) return true;
    return targetObject->GetComponent<engine::CharacterController>() && targetObject->IsActiveInHierarchy();
}

bool MonsterAgent::ContainsTransform(const engine::Transform* target, const engine::Transform* parent)
{
    for (const engine::Transform* at = target; at; at = at->GetParent())
        if (at == parent) return true;
    return false;
}

void MonsterAgent::Death()
{
    if (auto* health = mhealth.Get()) health->Kill();
}

void MonsterAgent::SetBTHealth(float value) { SetGroupZeroVariable("Health", value); }

void MonsterAgent::MyFreeze(float delay)
{
    // A later freeze replaces the earlier one's thaw, so the longer-lasting grenade is not cut short.
    StopRoutine(freezeRoutine);
    Freeze();
    freezeRoutine = StartRoutine(DelayAction(delay, [this] { UnFreeze(); }));
}

void MonsterAgent::Freeze()
{
    if (_animator) {
        _animator->speed = 0.0f;
        _animator->SetFloat("MoveSpeed", 0.0f);
    }
    if (monsterBT) monsterBT->SetEnabled(false);
    // While this is set, UpdatePosition refuses orders and so cannot switch the agent on again.
    isFreeze = true;
    MonsterFreezeLook::Apply(*this);
    if (agent) agent->SetEnabled(false);
}

void MonsterAgent::UnFreeze()
{
    if (_animator) _animator->speed = 1.0f;
    // After the end of fighting a thaw leaves the body standing.
    if (!stopped) {
        if (monsterBT) monsterBT->SetEnabled(true);
        if (agent) {
            if (obstacle) obstacle->SetEnabled(false);
            agent->SetEnabled(true);
        }
    }
    MonsterFreezeLook::Remove(*this);
    isFreeze = false;
}

// The action is taken by value because the coroutine outlives the call that started it; a
// reference would dangle after the wait.
engine::Routine MonsterAgent::DelayAction(float time, std::function<void()> action)
{
    co_await engine::WaitForSeconds(time);
    action();
}

// Kinematic bodies ignore forces, so physics does not pull the limbs away from the animation.
void MonsterAgent::SetIsKinematic(bool value)
{
    for (auto* body : GetComponentsInChildren<engine::Rigidbody>(true))
        body->isKinematic = value;
}

// Reaches only monsterBT, so a value written before a change of tree does not carry over; without
// a tree the call does nothing.
void MonsterAgent::SetMainTreeVariable(std::string_view name, const engine::ai::VariableValue& value)
{
    if (auto* tree = monsterBT.Get()) tree->SetVariableValue(name, value);
}

void MonsterAgent::SetGroupZeroVariable(std::string_view name, const engine::ai::VariableValue& value)
{
    for (const auto& tree : _thisBTs)
        if (tree && tree->GetGroup() == 0) tree->SetVariableValue(name, value);
}

engine::ai::BehaviorTree* MonsterAgent::FirstGroupZeroTree() const
{
    for (const auto& tree : _thisBTs)
        if (tree && tree->GetGroup() == 0) return tree.Get();
    return nullptr;
}

}  // namespace game
