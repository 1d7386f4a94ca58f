#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavCrowd.h"

#include <optional>

namespace engine {

/// Moves its object over the nav mesh toward a destination, steering around walls, obstacles and other agents, and
/// writes the transform every frame. A destination set while the agent is disabled or off the mesh is kept and
/// followed once it is enabled on a mesh. Enabling places the agent at the mesh point nearest its transform.
class NavMeshAgent final : public Behaviour
{
public:
    NavMeshAgent() = default;
    /// The designer values; the copy has no path and joins the crowd when it is enabled.
    NavMeshAgent(const NavMeshAgent& other);
    // Designer values, read every frame: code may change them at any time.
    float speed = 3.5f;           // metres per second
    float acceleration = 8.0f;    // metres per second squared, also used to brake
    float angularSpeed = 120.0f;  // degrees per second toward the walking direction; 0 never turns the transform
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    float baseOffset = 0.0f;  // the transform rides this far above the agent's point on the mesh
    bool updatePosition = true;
    bool updateRotation = true;
    bool isStopped = false;  // brakes and holds, keeping the path

    /// False when the agent is on a mesh and no mesh lies near `target` (the old path is kept then). While the
    /// agent is disabled or off the mesh the target is stored and true returned.
    bool SetDestination(Vector3 target);
    /// The destination last set, or the agent's position when it has none.
    Vector3 GetDestination() const;
    void ResetPath();
    /// Moves the agent (and its transform) to the mesh point nearest `position` at once, keeping its destination.
    /// False when the agent is not on a mesh or none is near `position`.
    bool Warp(Vector3 position);

    bool IsOnNavMesh() const;
    bool IsPathPending() const;
    bool HasPath() const;
    /// Distance left along the path; 0 without one.
    float GetRemainingDistance() const;
    Vector3 GetVelocity() const;
    Vector3 GetDesiredVelocity() const;
    /// The simulated position on the mesh, which the transform follows while updatePosition is set.
    Vector3 GetNextPosition() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    bool IsPlaced() const { return crowd != nullptr && index >= 0; }
    void Place(NavCrowd& crowd);
    void PlaceAgain();
    void Unplace();
    void BeforeStep();
    void UpdateBraking();
    void AfterStep(float deltaTime);
    void SendDestination();
    NavAgentParams CurrentParams() const;
    void WriteTransform();

    NavCrowd* crowd = nullptr;  // the system's, valid while placed: the system unplaces agents before replacing it
    int index = -1;
    std::optional<Vector3> destination;
    std::optional<Vector3> placedFrom;  // the spot asked for when placed this frame
    NavAgentParams sentParams;
    Vector3 lastWritten;
    bool wroteTransform = false;
    bool braking = false;
    bool warned = false;  // one error line per stretch off the mesh, however often the agent is toggled  // within
                          // stopping distance, or close enough that braking now stops it there
    mutable float remainingCache = 0.0f;
    mutable int remainingFrame = -1;
};

}  // namespace engine
