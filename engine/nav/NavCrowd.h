#pragma once
#include "engine/core/Vector3.h"
#include "engine/nav/NavOwners.h"

struct dtCrowdAgent;

namespace engine {

class NavWorld;

struct NavAgentParams
{
    float radius = 0.5f;
    float height = 2.0f;
    float maxSpeed = 3.5f;
    float maxAcceleration = 8.0f;
};

enum class NavMoveState
{
    None,
    Pending,  // the path is still being searched (the agent may already follow a first part of it)
    Valid,
    Failed
};

/// What the crowd made of one agent in its last update.
struct NavAgentState
{
    Vector3 position;
    Vector3 velocity;         // after acceleration and collisions
    Vector3 desiredVelocity;  // what steering and avoidance asked for
    Vector3 target;           // the requested destination, snapped to the mesh
    NavMoveState move = NavMoveState::None;
    bool partial = false;  // the path ends short of the target
    bool onMesh = false;
};

/// Steers many agents over one NavWorld at once: paths, corridor following, local avoidance. Agents are addressed
/// by the index AddAgent returned; an index is free for reuse after RemoveAgent.
class NavCrowd
{
public:
    static constexpr int DefaultMaxAgents = 256;
    /// How far a new target may lie from the current one for the path to be stretched rather than searched again.
    static constexpr float StretchDistance = 1.0f;

    /// `world` must outlive the crowd.
    explicit NavCrowd(NavWorld& world, int maxAgents = DefaultMaxAgents);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool IsValid() const { return crowd != nullptr; }
    NavWorld& GetWorld() const { return world; }

    /// Places the agent at the mesh point nearest `position`; -1 when the crowd is full or no mesh is near.
    int AddAgent(Vector3 position, const NavAgentParams& params);
    void RemoveAgent(int index);
    void SetParams(int index, const NavAgentParams& params);
    /// False when no mesh is near `target` or the agent is not on the mesh. A target that moved only a little from
    /// the current one stretches the existing path instead of searching again, so following a moving target every
    /// frame keeps a valid path rather than a pending one.
    bool RequestMove(int index, Vector3 target);
    void ResetMove(int index);
    /// Moves the agent to the mesh point nearest `position` at once, at rest, keeping its index; its move request is
    /// dropped. False (and the agent stays) when no mesh is near.
    bool Teleport(int index, Vector3 position);

    void Update(float deltaTime);
    /// Searches again for every agent whose path runs over polygons that re-carving replaced. Without this the
    /// crowd only notices broken polygons just ahead of an agent, and never takes a way that opened up.
    void ReplanBrokenPaths();

    NavAgentState GetState(int index) const;
    /// Distance left along the agent's path to its target (0 without one). Walks the whole corridor: not free.
    float GetRemainingDistance(int index) const;
    /// Like GetRemainingDistance, but stops counting past `limit` when the path's end is not in sight, so checking
    /// "within stopping distance" stays cheap on long paths.
    float GetRemainingDistanceUpTo(int index, float limit) const;
    int GetActiveAgentCount() const;

    dtCrowd& GetCrowd() const { return *crowd; }

private:
    bool IsAgent(int index) const;
    bool StretchPathTo(int index, const float* target, unsigned int targetRef);
    float CorridorDistance(const dtCrowdAgent& agent, float limit) const;

    NavWorld& world;
    nav_detail::CrowdPtr crowd;
    int maxAgents;
};

}  // namespace engine
