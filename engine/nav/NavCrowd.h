#pragma once
#include "engine/core/Vector3.h"
#include "engine/nav/NavOwners.h"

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
    /// False when no mesh is near `target` or the agent is not on the mesh.
    bool RequestMove(int index, Vector3 target);
    void ResetMove(int index);

    void Update(float deltaTime);

    NavAgentState GetState(int index) const;
    /// Distance left along the agent's path to its target (0 without one). Walks the whole corridor: not free.
    float GetRemainingDistance(int index) const;
    int GetActiveAgentCount() const;

    dtCrowd& GetCrowd() const { return *crowd; }

private:
    bool IsAgent(int index) const;

    NavWorld& world;
    nav_detail::CrowdPtr crowd;
    int maxAgents;
};

}  // namespace engine
