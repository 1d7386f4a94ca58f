#pragma once
#include "engine/ai/BehaviorTree.h"
#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "game/battle/IAIBody.h"
#include "game/enemies/ZombieHealth.h"
#include "game/framework/data/ZombieData.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace engine {
class Material;
class SkinnedMeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class IAttackAgent;
class SportPlayerInfo;

// The hub of every AI body (zombie, bot, summoned minion): finds the body's parts, takes its numbers once from the
// tables or a participant record, publishes them to the behaviour trees, drives the walk blend, and gives the tree
// tasks their movement and attack orders. Trees of group 0 are the main trees, group 1 the run-away tree; at most
// one group runs.
class MonsterAgent : public engine::Behaviour, public IAIBody
{
public:
    bool isFreeze = false;
    engine::Ref<engine::ai::BehaviorTree> monsterBT;  // the current tree
    int ignoreRaycast = 0;                            // layers of the line-of-sight test
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::NavMeshObstacle> obstacle;
    IAttackAgent* attackAgent = nullptr;  // a component of this body: it lives as long as this one
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::SceneObject> targetDamagable;
    bool attackPosition = false;
    engine::Vector3 attackOffset;  // eye point, body space
    engine::Vector3 targetOffset;  // aim point, target space
    engine::Ref<ZombieHealth> mhealth;
    int m_AtkType = 0;
    ZombieData m_Data;
    engine::Ref<engine::Animator> _animator;
    std::vector<engine::Ref<engine::ai::BehaviorTree>> _thisBTs;
    bool teamMate = false;  // a bot of the player's side
    bool IsBadGuy = false;
    bool IsSummer = false;  // a summoned minion: its kill is not counted
    float JumpHight = 0.0f;
    int m_Id = 0;  // the body's zombie-table row
    int _targetLayers = 0;
    std::shared_ptr<SportPlayerInfo> playerInfo;  // the participant this bot plays; none for zombies
    float _damage = 0.0f;
    std::vector<std::shared_ptr<engine::Material>> _materials;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skins;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> _skins2;  // the ice copies
    bool _isMaster = false;
    float m_Speed = 0.0f;
    float m_PreSpeed = 0.0f;
    bool _isFirst = true;

    // Accessors.
    IAttackAgent* AttackAgent() const { return attackAgent; }
    engine::Transform* TargetTransform() const { return targetTransform.Get(); }
    engine::NavMeshAgent* Agent() const { return agent.Get(); }
    engine::NavMeshObstacle* Obstacle() const { return obstacle.Get(); }
    ZombieHealth* Mhealth() const { return mhealth.Get(); }
    const ZombieData& Data() const { return m_Data; }

    // Set-up, once per body: zombies and minions from their row scaled by the wave's ratios; bots from their
    // participant record (none for a record-less bot). The bots' Dmg is the stage's value and is not used.
    void SetData(float HpRadio, float DmgRadio) override;
    void SetData(float Dmg, std::shared_ptr<SportPlayerInfo> pInfo) override;
    void SetTeammate(bool value) override { teamMate = value; }
    std::shared_ptr<SportPlayerInfo> Info() const override { return playerInfo; }

    void ChangeBTbyGroup(int group);
    // Master mode: a participant with two kills re-checks its strafing ten times a second.
    void CheckMasterMode() override;
    void StopAIBehavior() override;

    // Orders of the tree tasks.
    void UpdatePosition(engine::Vector3 targetPosition);
    bool HasArrived() const;
    void UpdateRotation(engine::Vector3 targetPosition);
    void Stop();
    bool TryAttack();
    bool CanSeeTarget() const;
    // The dying task's call: the body dies.
    void Death();
    void SetBTHealth(float value);
    bool TryHeal() { return false; }

    // The freeze grenade: frozen for `delay` seconds.
    void MyFreeze(float delay);
    void Freeze();
    void UnFreeze();
    engine::Routine DelayAction(float time, std::function<void()> action);

    void SetIsKinematic(bool value);
    static bool ContainsTransform(const engine::Transform* target, const engine::Transform* parent);

    // Tree variables by name: into the current tree, or into every tree of group 0.
    void SetMainTreeVariable(std::string_view name, const engine::ai::VariableValue& value);
    void SetGroupZeroVariable(std::string_view name, const engine::ai::VariableValue& value);
    // The first tree of group 0; it holds the magazine count.
    engine::ai::BehaviorTree* FirstGroupZeroTree() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CollectTrees();
    void FindParts();
    // A body put together at run time can gain its parts after this agent woke: look again for any still missing.
    void FindMissingParts();
    void LoadRow();
    void WriteZombieSkills();
    // The scene objects and battle facts the trees need: the player, the way points, the defence point.
    void WriteSceneVariables();
    void WriteBotSkillVariables(const SportPlayerInfo& pInfo);
    void DriveMoveSpeed();
    bool HoldBeforeStart();
    void ShowIce(bool frozen);
    void MakeIceCopies();

    engine::RoutineHandle freezeRoutine;
    bool stopped = false;  // StopAIBehavior ran: nothing turns the body on again
};

}  // namespace game
