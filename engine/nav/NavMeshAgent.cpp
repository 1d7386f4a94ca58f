/*
 * Keeps a scene object and its entry in a NavCrowd in step. Place claims a crowd index, and from
 * then on BeforeStep pushes outside transform moves and changed parameters into the crowd, while
 * AfterStep reads the simulated state back into the transform. The stored destination outlives the
 * crowd entry, so SendDestination can request it again after each placement or teleport. Queries
 * go through IsPlaced first, because without a crowd and index there is no state to read.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"

#include <cmath>
#include <limits>

namespace engine {
namespace {

// Movement of the transform by someone else smaller than this is taken for float noise, not a move.
constexpr float ExternalMoveEpsilon = 0.001f;
// Where a braking agent aims to halt, as a share of its stopping distance.
constexpr float StopInside = 0.9f;
// How far past the braking point the target must move before a braking agent walks on.
constexpr float BrakeReleaseMargin = 0.25f;
// Below this speed the walking direction is too noisy to turn toward.
constexpr float MinTurnSpeed = 0.01f;

// Exact float comparison is enough because both sides are copies of the same fields, not results
// of arithmetic. A NaN would compare unequal and be sent again on each step.
bool SameParams(const NavAgentParams& a, const NavAgentParams& b)
{
    return a.radius == b.radius && a.height == b.height && a.maxSpeed == b.maxSpeed &&
           a.maxAcceleration == b.maxAcceleration;
}

}  // namespace

// Crowd, index and destination are left at their defaults, so a copy never shares the original's
// crowd entry.
NavMeshAgent::NavMeshAgent(const NavMeshAgent& other)
    : Behaviour(other), speed(other.speed), acceleration(other.acceleration), angularSpeed(other.angularSpeed),
      stoppingDistance(other.stoppingDistance), radius(other.radius), height(other.height),
      baseOffset(other.baseOffset), updatePosition(other.updatePosition), updateRotation(other.updateRotation),
      isStopped(other.isStopped)
{}

bool NavMeshAgent::SetDestination(Vector3 target)
{
    if (!IsPlaced()) {
        destination = target;
        return true;
    }
    // The request comes before the store, so a refusal leaves the old destination as well as the
    // old path.
    if (!crowd->RequestMove(index, target)) return false;
    destination = target;
    remainingFrame = -1;
    return true;
}

Vector3 NavMeshAgent::GetDestination() const
{
    // While a move is active in the crowd, its target takes precedence over the stored value.
    if (destination)
        return IsPlaced() && crowd->GetState(index).move != NavMoveState::None ? crowd->GetState(index).target
                                                                               : *destination;
    return IsPlaced() ? GetNextPosition() : GetTransform()->GetPosition();
}

void NavMeshAgent::ResetPath()
{
    destination.reset();
    remainingFrame = -1;
    if (IsPlaced()) crowd->ResetMove(index);
}

bool NavMeshAgent::Warp(Vector3 position)
{
    // Teleport must succeed before anything else changes. Clearing placedFrom then keeps a later
    // PlaceAgain from undoing the warp.
    if (!IsPlaced() || !crowd->Teleport(index, position)) return false;
    placedFrom.reset();
    SendDestination();
    WriteTransform();
    return true;
}

bool NavMeshAgent::IsOnNavMesh() const { return IsPlaced() && crowd->GetState(index).onMesh; }

bool NavMeshAgent::IsPathPending() const { return IsPlaced() && crowd->GetState(index).move == NavMoveState::Pending; }

bool NavMeshAgent::HasPath() const
{
    if (!IsPlaced()) return false;
    const NavMoveState move = crowd->GetState(index).move;
    return move == NavMoveState::Valid || move == NavMoveState::Pending;
}

float NavMeshAgent::GetRemainingDistance() const
{
    if (!IsPlaced()) return 0.0f;
    const int frame = Time::FrameCount();
    // The distance is computed at most once per frame however many callers ask. A remainingFrame
    // of -1 marks the cache stale, which is why path changes and AfterStep set it.
    if (remainingFrame != frame) {
        remainingCache = crowd->GetRemainingDistance(index);
        remainingFrame = frame;
    }
    return remainingCache;
}

Vector3 NavMeshAgent::GetVelocity() const { return IsPlaced() ? crowd->GetState(index).velocity : Vector3(); }

Vector3 NavMeshAgent::GetDesiredVelocity() const
{
    return IsPlaced() ? crowd->GetState(index).desiredVelocity : Vector3();
}

Vector3 NavMeshAgent::GetNextPosition() const
{
    if (IsPlaced()) return crowd->GetState(index).position;
    return GetTransform()->GetPosition() - Vector3(0.0f, baseOffset, 0.0f);
}

void NavMeshAgent::OnEnable() { NavMeshSystem::Get().AddAgent(*this); }

void NavMeshAgent::OnDisable() { NavMeshSystem::Get().RemoveAgent(*this); }

void NavMeshAgent::Place(NavCrowd& target)
{
    // The crowd works with the point on the mesh, so baseOffset is taken off here and added back
    // in WriteTransform.
    const Vector3 from = GetTransform()->GetPosition() - Vector3(0.0f, baseOffset, 0.0f);
    sentParams = CurrentParams();
    index = target.AddAgent(from, sentParams);
    // The crowd pointer is set only after this check, so a failed placement leaves IsPlaced false
    // and the other methods treat the agent as off the mesh.
    if (index < 0) {
        if (!warned)
            Log::Error("NavMeshAgent on '" + GetSceneObject()->GetPath() +
                       "': no nav mesh near its position; it stays off the mesh until enabled again.");
        warned = true;
        return;
    }
    warned = false;
    crowd = &target;
    placedFrom = from;
    remainingFrame = -1;
    SendDestination();
    WriteTransform();
}

// Repeats a placement from the original spot instead of the snapped one. This works only until the
// next BeforeStep or Warp, which clear placedFrom.
void NavMeshAgent::PlaceAgain()
{
    if (!IsPlaced() || !placedFrom) return;
    crowd->Teleport(index, *placedFrom);
    SendDestination();
    WriteTransform();
}

// The index is given back while the crowd pointer is still set. The destination is kept for the
// next Place, and wroteTransform is cleared so that a stale lastWritten isn't compared with the
// transform later.
void NavMeshAgent::Unplace()
{
    if (IsPlaced()) crowd->RemoveAgent(index);
    crowd = nullptr;
    index = -1;
    placedFrom.reset();
    wroteTransform = false;
}

void NavMeshAgent::BeforeStep()
{
    if (!IsPlaced()) return;
    placedFrom.reset();
    // Something else moved the transform (a tween, a parent): the agent goes where the transform now is.
    if (updatePosition && wroteTransform) {
        // Compares with the last position written here, so the agent's own movement never counts
        // as an outside move. If the teleport fails, the next WriteTransform pulls the transform
        // back to the crowd's position.
        const Vector3 now = GetTransform()->GetPosition();
        if ((now - lastWritten).SqrMagnitude() > ExternalMoveEpsilon * ExternalMoveEpsilon &&
            crowd->Teleport(index, now - Vector3(0.0f, baseOffset, 0.0f)))
            SendDestination();
    }
    NavAgentParams params = CurrentParams();
    UpdateBraking();
    // Stopped or arrived: brake to a halt along the path rather than dropping it.
    if (isStopped || braking) params.maxSpeed = 0.0f;
    // Compares with what was last sent, including a maxSpeed of 0, so the normal speed goes out
    // again once stopping or braking ends.
    if (!SameParams(params, sentParams)) {
        crowd->SetParams(index, params);
        sentParams = params;
    }
}

void NavMeshAgent::UpdateBraking()
{
    const NavAgentState state = crowd->GetState(index);
    if (stoppingDistance <= 0.0f || state.move != NavMoveState::Valid) {
        braking = false;
        return;
    }
    // Start braking where a steady deceleration ends a little inside the stopping distance (so that "remaining
    // distance within stopping distance" comes true); stop braking only once the target has moved clearly away,
    // so the agent does not creep on and off.
    const float speedNow = state.velocity.Magnitude();
    const float brakingDistance = acceleration > 0.0f ? speedNow * speedNow / (2.0f * acceleration) : 0.0f;
    // With stoppingDistance 2, speed 3.5 and acceleration 8, the braking distance is 12.25 / 16 =
    // 0.77, so braking starts at 1.8 + 0.77 = 2.57. Once halted, the agent stays braked until more
    // than 1.8 + 0.25 = 2.05 remains.
    const float limit = stoppingDistance * StopInside + brakingDistance + (braking ? BrakeReleaseMargin : 0.0f);
    braking = crowd->GetRemainingDistanceUpTo(index, limit) <= limit;
}

void NavMeshAgent::AfterStep(float deltaTime)
{
    if (!IsPlaced()) return;
    remainingFrame = -1;
    if (updateRotation && angularSpeed > 0.0f && deltaTime > 0.0f) {
        const NavAgentState state = crowd->GetState(index);
        Vector3 heading{state.desiredVelocity.x, 0.0f, state.desiredVelocity.z};
        // Steering intent decides the facing. When it is almost zero the actual velocity is used
        // instead, and if that is tiny too the rotation is left alone.
        if (heading.SqrMagnitude() < MinTurnSpeed * MinTurnSpeed) heading = {state.velocity.x, 0.0f, state.velocity.z};
        if (heading.SqrMagnitude() >= MinTurnSpeed * MinTurnSpeed) {
            Transform& transform = *GetTransform();
            // The turn is limited per step: 120 degrees per second over 0.02 seconds allows 2.4
            // degrees.
            transform.SetRotation(Quaternion::RotateTowards(transform.GetRotation(), Quaternion::LookRotation(heading),
                                                            angularSpeed * deltaTime));
        }
    }
    WriteTransform();
}

void NavMeshAgent::SendDestination()
{
    remainingFrame = -1;
    // Having no destination counts as success. A refused one stays stored, so it is tried again at
    // the next placement or teleport.
    if (!destination || crowd->RequestMove(index, *destination)) return;
    if (!warned)
        Log::Error("NavMeshAgent on '" + GetSceneObject()->GetPath() +
                   "': no nav mesh near its destination; it stands still.");
    warned = true;
}

NavAgentParams NavMeshAgent::CurrentParams() const { return {radius, height, speed, acceleration}; }

void NavMeshAgent::WriteTransform()
{
    if (!updatePosition) return;
    // Remembers the exact value written, which BeforeStep needs to recognise moves made by others.
    lastWritten = crowd->GetState(index).position + Vector3(0.0f, baseOffset, 0.0f);
    GetTransform()->SetPosition(lastWritten);
    wroteTransform = true;
}

}  // namespace engine
