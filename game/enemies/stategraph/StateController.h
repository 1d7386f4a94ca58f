#pragma once
#include "engine/ai/StateGraph.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/enemies/stategraph/ClassStats.h"
#include "game/enemies/stategraph/EnemyVariables.h"
#include "game/enemies/stategraph/GeneralStats.h"

#include <memory>
#include <string>
#include <vector>

namespace game {
class SportPlayerInfo;
}

namespace game::stategraph {

class CoverLookup;
class EnemyAnimation;
class EnemyInfo;

// A soldier's brain: runs its own copy of a state graph every frame once the battle has started. Each controller
// holds one entry in a table shared by all controllers: its cover spot, +infinity in every component for none.
class StateController : public engine::Behaviour, public engine::ai::GraphController
{
public:
    std::string graphPath;  // the state graph asset; its start state is the first state
    std::shared_ptr<SportPlayerInfo> playerInfo;
    bool teamMate = false;
    engine::Ref<EnemyInfo> info;
    std::shared_ptr<const GeneralStats> generalStats = std::make_shared<GeneralStats>();
    std::shared_ptr<const ClassStats> classStats = std::make_shared<ClassStats>();
    engine::Ref<engine::Transform> aimTarget;
    std::vector<engine::Ref<engine::Transform>> patrolWayPoints;
    int bullets = 0;  // the magazine, as the template sets it
    float viewRadius = 0.0f;
    float viewAngle = 0.0f;
    float perceptionRadius = 0.0f;
    float nearRadius = 0.0f;
    engine::Ref<engine::NavMeshAgent> nav;
    int waypointIndex = 0;
    int maximumBurst = 7;
    float blindEngageTime = 1.0f;
    bool targetInSight = false;
    bool focusSight = false;  // faces personalTarget while it moves
    bool reloading = false;
    bool hadClearShot = false;
    bool haveClearShot = false;
    int coverHash = -1;
    engine::Ref<EnemyAnimation> enemyAnimation;
    EnemyVariables variables;
    engine::Ref<CoverLookup> coverLookup;
    engine::Vector3 personalTarget;  // the point the soldier attends to

    static engine::Vector3 NoCoverSpot() { return engine::Vector3::PositiveInfinity(); }

    // The graph.
    void TransitionToState(const engine::ai::GraphState* next, engine::ai::GraphDecision* decision) override;
    const engine::ai::StateGraph* Graph() const { return graph.get(); }
    bool IsAiActive() const { return aiActive; }

    // This controller's entry of the shared cover table.
    engine::Vector3 CoverSpot() const;
    void SetCoverSpot(engine::Vector3 spot);
    bool HasCoverSpot() const;
    // True when another controller's cover spot lies within `margin` of `spot`.
    bool IsNearOtherSpot(engine::Vector3 spot, float margin) const;

    // The body's animator flags.
    void SetStrafing(bool value);
    bool Strafing() const { return strafing; }
    void SetAiming(bool value);
    bool Aiming() const { return aiming; }
    engine::Routine UnstuckAim(float delay);
    void EndReloadWeapon();
    int MagBullets() const { return magBullets; }

    // A noise at `target` that the soldier should look into.
    void AlertCallback(engine::Vector3 target);
    // Cover or an obstacle between the eyes above cover and the aim target; asked at most once a frame.
    bool BlockedSight();
    // The aim target's root is dead.
    bool IsTargetDead() const;
    engine::Vector3 EyePosition() const;
    // Where the soldier looks and shoots at: the aim target's position raised by the class's aim offset.
    engine::Vector3 AimPoint() const;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindWayPoints();
    void FindCoverLookup();
    void MakeGraph();
    void CheckAimTarget();
    void PickAimTarget();
    void KeepNearestTarget();
    engine::Routine WaitForBattleStart();

    std::shared_ptr<engine::ai::StateGraph> graph;  // shared so that a copied body can be made; Awake makes its own
    int magBullets = 0;
    bool aiActive = false;
    bool strafing = false;
    bool aiming = false;
    bool checkedOnLoop = false;
    bool blockedSight = false;
};

}  // namespace game::stategraph
