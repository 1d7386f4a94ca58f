/*
 * Switches between walking the route, tangling and hopping, with `_isJumping` checked before
 * `_isTangling` and plain walking last. `_timer` serves two states: while walking it counts
 * towards the next tangle, and during a tangle it measures how long that has lasted, so it is
 * zeroed at each switch. Target is asked anew for each move order, so a change of destination
 * takes effect while walking.
 */
#include "game/enemies/tasks/MyEnemyPatrol.h"

#include "engine/ai/BehaviorTree.h"
#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/tween/TransformTweens.h"
#include "game/enemies/AiBattleLink.h"
#include "game/enemies/LiveTarget.h"
#include "game/enemies/MonsterAgent.h"

namespace game {

using engine::ai::TaskStatus;

namespace {
constexpr SideStepStyle Tangling{1.5f, 1.5f, 3.0f, 0.0f, 2.0f, true, false};
constexpr float JumpReach = 3.0f;
}  // namespace

void MyEnemyPatrol::DeclareFields(engine::ai::FieldList& fields)
{
    fields.Add("agent", agent);
    fields.Add("navSpeed", navSpeed);
    fields.Add("randomPatrol", route.randomPatrol);
    fields.Add("waypoints", route.waypoints);
    fields.Add("targetPlayer", targetPlayer);
    fields.Add("waypointPauseDuration", route.waypointPauseDuration);
}

void MyEnemyPatrol::OnAwake()
{
    TakeAgent();
    // Picked once here and not in OnStart, so a restarted patrol carries on with the way point it
    // had.
    route.PickRandom();
}

engine::Vector3 MyEnemyPatrol::Target() const
{
    const MonsterAgent* body = monsterAgent.Get();
    const engine::SceneObject* player = targetPlayer.Get();
    // All three conditions are read at each call; as soon as one fails, the bot falls back to its
    // route.
    if (body && body->IsBadGuy && LiveTarget::Holds(player) && AiBattleLink::Current().QPlayerUid() == 0)
        return player->GetTransform()->GetPosition();
    return route.Position(BodyPosition());
}

void MyEnemyPatrol::Walk()
{
    // The qualified name is needed because this class's own Walk hides the base one.
    EnemyTask::Walk(navSpeed.Value());
    if (MonsterAgent* body = monsterAgent.Get()) body->UpdatePosition(Target());
}

void MyEnemyPatrol::OnStart()
{
    if (!TakeAgent()) return;
    Walk();
    _isTangling = false;
    _timer = 0.0f;
    _tangleInterval = 0.0f;
    // The first tangle may come at once, while EndTangle draws the later ones from 10 s up.
    _tangleTime = engine::Random::Range(0.0f, 40.0f);
    _jumpTime = engine::Random::Range(10.0f, 40.0f);
}

TaskStatus MyEnemyPatrol::OnUpdate()
{
    MonsterAgent* body = monsterAgent.Get();
    // An empty route fails the task even for a rival that would walk at the player.
    if (!body || route.Count() == 0) return TaskStatus::Failure;
    if (_isJumping) return TaskStatus::Running;
    const float dt = engine::Time::DeltaTime();
    if (_isTangling) {
        Tangle();
        return TaskStatus::Running;
    }
    // Runs on through pauses at way points but stands still during tangles and hops. The tangle
    // `_timer` below does not count those pauses.
    _jumpTimer += dt;
    if (_jumpTimer >= _jumpTime) {
        // Set before JumpCtrl, which clears it again when it refuses the hop.
        _isJumping = true;
        body->Stop();
        JumpCtrl();
        _tangleDuration = 0.0f;
        _jumpTime = engine::Random::Range(10.0f, 40.0f);
        _jumpTimer = 0.0f;
    }
    if (body->HasArrived()) {
        if (route.PauseThenAdvance()) {
            SetAngularSpeed(120.0f);
            body->UpdatePosition(Target());
        }
        return TaskStatus::Running;
    }
    body->UpdatePosition(Target());
    _timer += dt;
    if (_timer >= _tangleTime) {
        _tangleDuration = engine::Random::Range(1.0f, 3.0f);
        _isTangling = true;
        _timer = 0.0f;
        TangleDo();
    }
    return TaskStatus::Running;
}

void MyEnemyPatrol::Tangle()
{
    // A side-step that arrives early is followed at once by one to the other side, without moving
    // `_tangleInterval`.
    if (Near(_targetPos)) {
        SetWalkStop(true);
        monsterAgent->UpdatePosition(Target());
        _direct = -_direct;
        _targetPos = MoveLRCtrl(Tangling, _direct);
    }
    _timer += engine::Time::DeltaTime();
    if (_timer >= _tangleDuration)
        EndTangle();
    else if (_timer > _tangleInterval)
        TangleDo();
}

void MyEnemyPatrol::EndTangle()
{
    SetWalkStop(true);
    if (engine::Animator* animator = BodyAnimator()) animator->SetLayerWeight(1, 1.0f);
    // Also restores `navSpeed`, which TangleDo replaced with its own speed.
    Walk();
    _isTangling = false;
    _timer = 0.0f;
    _tangleInterval = 0.0f;
    _tangleTime = float(engine::Random::Range(10, 40));
}

void MyEnemyPatrol::TangleDo()
{
    monsterAgent->Stop();
    _direct = -_direct;
    SetSpeed(2.5f);
    _targetPos = MoveLRCtrl(Tangling, _direct);
    // Sets the time of the next side-step, measured from the start of the tangle. A 3 s tangle
    // adds 0.5 to 0.75 s each time, which makes about four to six steps.
    _tangleInterval += _tangleDuration / engine::Random::Range(4.0f, 6.0f);
}

void MyEnemyPatrol::JumpCtrl()
{
    engine::Animator* animator = BodyAnimator();
    if (animator) animator->speed = 1.0f;
    // Already in a jump: no second one, and the patrol goes on rather than waiting for a landing that never comes.
    if (InJump()) {
        _isJumping = false;
        return;
    }
    if (animator) animator->Play("Jump", 0);
    const float length = GetLengthByName("Jump");
    const engine::Vector3 landing = ClipToNavMesh(GetTransform()->GetForward(), JumpReach);
    engine::Ref<MonsterAgent> body = monsterAgent;
    // The callback uses `this`, which has no Ref of its own, so the life of the tree stands for
    // that of the task.
    engine::Ref<engine::ai::BehaviorTree> tree(&GetBehavior());
    engine::Transform* self = GetTransform();
    // The tree may be gone by the landing (the bot died in the air): then nothing of this task is touched.
    engine::TweenPosition(self, landing, std::max(0.0f, length - 0.4f)).OnComplete([this, body, tree, self] {
        if (!body || !tree) return;
        if (auto* nav = body->Agent()) nav->Warp(self->GetPosition());
        StartRoutine(ContinueGo());
    });
}

engine::Routine MyEnemyPatrol::ContinueGo()
{
    // Waits out the 0.4 s of clip left after the flight. The move order comes before the flag is
    // cleared, so the next update finds the body already under way.
    co_await engine::WaitForSeconds(0.4f);
    if (MonsterAgent* body = monsterAgent.Get()) body->UpdatePosition(Target());
    _isJumping = false;
}

void MyEnemyPatrol::OnEnd()
{
    if (MonsterAgent* body = monsterAgent.Get()) body->Stop();
}

}  // namespace game
