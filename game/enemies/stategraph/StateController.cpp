/*
 * Drives one soldier: each frame it refreshes the aim target, then lets the current graph state
 * act and check its transitions. Awake gathers the soldier's parts and builds its graph, Start
 * applies the body's tuning and enables the first state, and the graph runs only once the battle
 * has started. Decisions and actions meet through the fields kept here, such as personalTarget and
 * the alert flags. Cover spots sit in one map shared by all controllers, so that soldiers can
 * avoid each other's.
 */
#include "game/enemies/stategraph/StateController.h"

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/GameManager.h"
#include "game/combat/HealthManager.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/stategraph/CoverLookup.h"
#include "game/enemies/stategraph/EnemyAnimation.h"
#include "game/enemies/stategraph/EnemyInfo.h"
#include "game/framework/data/GameEnum.h"
#include "game/framework/save/SaveData.h"

#include <unordered_map>

namespace game::stategraph {
namespace {
constexpr float StoppingDistance = 2.0f;
constexpr float NearTargetRadius = 10.0f;  // a body this close on the target layers becomes the aim target

// Every live controller's cover spot, by the controller's identity.
std::unordered_map<int, engine::Vector3>& CoverSpots()
{
    static std::unordered_map<int, engine::Vector3> spots;
    return spots;
}

// Falls back to the root for a body without that bone path, so the result can always be aimed at.
engine::Transform* SpineOf(engine::SceneObject& body)
{
    engine::Transform* root = body.GetTransform();
    if (engine::Transform* spine = root->Find("Hips/Spine")) return spine;
    return root;
}
}  // namespace

void StateController::Awake()
{
    FindWayPoints();
    if (!patrolWayPoints.empty()) waypointIndex = engine::Random::Range(0, int(patrolWayPoints.size()));
    CoverSpots()[GetInstanceID()] = NoCoverSpot();
    nav = GetComponent<engine::NavMeshAgent>();
    enemyAnimation = GetSceneObject()->AddComponent<EnemyAnimation>();
    // The bullets set at the start are taken as a full magazine, which EndReloadWeapon restores.
    magBullets = bullets;
    variables.shotsInRound = float(maximumBurst);
    nearRadius = perceptionRadius * 0.5f;
    FindCoverLookup();
    MakeGraph();
    RegisterMessage("EndReloadWeapon", [this](const engine::MessageArg&) { EndReloadWeapon(); });
}

void StateController::FindWayPoints()
{
    patrolWayPoints.clear();
    for (engine::SceneObject* point : engine::SceneObject::FindGameObjectsWithTag(BattleLayers::WayPointTag))
        patrolWayPoints.emplace_back(point->GetTransform());
}

// All soldiers share one lookup on the tagged holder. The first to arrive creates what is absent
// and sets it up with its own cover mask; later ones reuse it.
void StateController::FindCoverLookup()
{
    engine::SceneObject* holder = engine::SceneObject::FindWithTag(BattleLayers::GameControllerTag);
    if (!holder) {
        holder = engine::SceneObject::Create(std::string(BattleLayers::GameControllerTag));
        holder->SetTag(std::string(BattleLayers::GameControllerTag));
    }
    CoverLookup* lookup = holder->GetComponent<CoverLookup>();
    if (!lookup) {
        lookup = holder->AddComponent<CoverLookup>();
        lookup->Setup(generalStats->coverMask);
    }
    coverLookup = lookup;
}

void StateController::MakeGraph()
{
    const auto asset = graphPath.empty() ? nullptr : engine::ai::StateGraphAsset::Load(graphPath);
    // Actions and decisions keep state of their own, such as FocusMoveAction's aligned, so each
    // soldier needs its own instance of the graph.
    graph = asset ? std::shared_ptr<engine::ai::StateGraph>(engine::ai::StateGraph::Instantiate(*asset)) : nullptr;
    SetCurrentState(graph ? graph->GetStartState() : nullptr);
    if (!graph)
        engine::Log::Error("StateController '" + GetSceneObject()->GetName() + "' has no state graph ('" + graphPath +
                           "'); it stands still.");
}

void StateController::Start()
{
    info = GetComponent<EnemyInfo>();
    if (EnemyInfo* own = info.Get()) {
        viewAngle = own->viewAngle;
        perceptionRadius = own->perceptionRadius;
        blindEngageTime = own->blindEngageTime;
    }
    if (auto* agent = nav.Get()) agent->stoppingDistance = StoppingDistance;
    // Comes after the tuning above, so the first state's actions start with the body's own values.
    // They are enabled before the battle starts, but do not act until aiActive is set.
    if (const engine::ai::GraphState* state = GetCurrentState()) state->OnEnableActions(*this);
    StartRoutine(WaitForBattleStart());
}

engine::Routine StateController::WaitForBattleStart()
{
    co_await engine::WaitUntil([] { return GameManager::Instance()->IsStart; });
    aiActive = true;
}

void StateController::Update()
{
    CheckAimTarget();
    // Must be cleared before the graph runs, or BlockedSight would go on answering from an earlier
    // frame.
    checkedOnLoop = false;
    if (!aiActive) return;
    if (const engine::ai::GraphState* state = GetCurrentState()) {
        state->DoActions(*this);
        // Transitions follow the actions, so a newly entered state first acts on the next frame.
        state->CheckTransitions(*this);
    }
}

// Without this, the spot of a destroyed soldier would stay taken for the others in
// IsNearOtherSpot.
void StateController::OnDestroy() { CoverSpots().erase(GetInstanceID()); }

void StateController::TransitionToState(const engine::ai::GraphState* next, engine::ai::GraphDecision*)
{
    // A null next state means staying in the current one.
    if (next) SetCurrentState(next);
}

void StateController::CheckAimTarget()
{
    if (!aimTarget)
        PickAimTarget();
    else
        KeepNearestTarget();
}

// Finding nobody leaves aimTarget empty, and CheckAimTarget tries again on the next frame.
void StateController::PickAimTarget()
{
    AiBattleLink& link = AiBattleLink::Current();
    switch (GameEnum(SaveData::Instance().GameEnum)) {
    case GameEnum::MULTIPLAY_MODE: {
        // Team-mates hunt the enemy list, the others the player's team.
        const std::vector<engine::SceneObject*> bodies = link.SideBodies(!teamMate);
        if (!bodies.empty()) aimTarget = SpineOf(*bodies[engine::Random::Range(0, int(bodies.size()))]);
        break;
    }
    case GameEnum::SINGLE_MODE:
        if (engine::SceneObject* rig = link.PlayerRig()) aimTarget = rig->GetTransform();
        break;
    default:
        break;
    }
}

// Takes the first collider in the order the query returns whose root is not this soldier, which
// rules out its own body parts. With none in range the present target stays.
void StateController::KeepNearestTarget()
{
    const auto near =
        engine::Physics::OverlapSphere(GetTransform()->GetPosition(), NearTargetRadius, generalStats->targetMask);
    for (engine::Collider* collider : near)
        if (collider->GetSceneObject()->GetTransform()->GetRoot() != GetTransform()) {
            aimTarget = collider->GetTransform();
            return;
        }
}

engine::Vector3 StateController::CoverSpot() const
{
    const auto found = CoverSpots().find(GetInstanceID());
    return found == CoverSpots().end() ? NoCoverSpot() : found->second;
}

void StateController::SetCoverSpot(engine::Vector3 spot) { CoverSpots()[GetInstanceID()] = spot; }

// Only x is compared with the marker, so a real spot must not share its x.
bool StateController::HasCoverSpot() const { return CoverSpot().x != NoCoverSpot().x; }

// The soldier's own entry and cleared ones are skipped. With a margin of 5, a spot exactly 5 m
// from another's is taken and one at 5.1 m is free.
bool StateController::IsNearOtherSpot(engine::Vector3 spot, float margin) const
{
    for (const auto& [id, other] : CoverSpots())
        if (id != GetInstanceID() && other.x != NoCoverSpot().x && engine::Vector3::Distance(other, spot) <= margin)
            return true;
    return false;
}

void StateController::SetStrafing(bool value)
{
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Strafe", value);
    strafing = value;
}

void StateController::SetAiming(bool value)
{
    // An unchanged value leaves the animator alone.
    if (aiming == value) return;
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetBool("Aim", value);
    aiming = value;
}

// Lowers the aim, waits, and raises it again whatever happened to the aim meanwhile.
engine::Routine StateController::UnstuckAim(float delay)
{
    SetAiming(false);
    co_await engine::WaitForSeconds(delay);
    SetAiming(true);
}

void StateController::EndReloadWeapon()
{
    reloading = false;
    bullets = magBullets;
}

// No target, or a target without health, counts as not dead, so AlertCallback still accepts the
// alert.
bool StateController::IsTargetDead() const
{
    const engine::Transform* target = aimTarget.Get();
    const HealthManager* health = target ? HealthManager::FindOnRoot(target->GetSceneObject()) : nullptr;
    return health && health->dead;
}

void StateController::AlertCallback(engine::Vector3 target)
{
    if (IsTargetDead()) return;
    // Makes HearDecision answer true on its next call, without a target having to move nearby.
    variables.hearAlert = true;
    personalTarget = target;
}

engine::Vector3 StateController::EyePosition() const
{
    return GetTransform()->GetPosition() + engine::Vector3::Up() * generalStats->aboveCoverHeight;
}

engine::Vector3 StateController::AimPoint() const
{
    const engine::Transform* aim = aimTarget.Get();
    return aim ? aim->GetPosition() + classStats->aimOffset : engine::Vector3::Zero();
}

// Casts at most one ray per frame and hands the stored answer to later callers; Update resets it.
bool StateController::BlockedSight()
{
    if (checkedOnLoop) return blockedSight;
    checkedOnLoop = true;
    if (!aimTarget) engine::Log::Error("Assign an aim target to " + GetSceneObject()->GetName());
    const engine::Vector3 target = AimPoint();
    const engine::Vector3 eye = EyePosition();
    const engine::Vector3 toTarget = target - eye;
    // The ray ends at the aim point, so with a target 10 m away, cover at 6 m blocks the sight and
    // cover at 12 m does not.
    blockedSight = engine::Physics::Raycast(eye, toTarget.Normalized(), toTarget.Magnitude(),
                                            generalStats->coverMask | generalStats->obstacleMask)
                       .has_value();
    return blockedSight;
}

}  // namespace game::stategraph
