/*
 * Wraps a Detour crowd so that agents are added, sent to targets and stepped over one NavWorld.
 * Positions and targets are snapped to the mesh before the crowd sees them, and a move request
 * first tries to bend the current path before queueing a search. Update advances the agents, while
 * ReplanBrokenPaths is a separate step for after the mesh has been re-carved. If the crowd could
 * not be made, the pointer stays null and the agent methods do nothing or return their empty
 * result.
 */
#include "engine/nav/NavCrowd.h"
#include "engine/core/Log.h"
#include "engine/nav/NavWorld.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {
namespace {

// Relies on x, y and z lying next to each other in Vector3, since Detour reads three floats from
// here.
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 FromPtr(const float* p) { return {p[0], p[1], p[2]}; }

dtCrowdAgentParams ToLibrary(const NavAgentParams& params)
{
    dtCrowdAgentParams out{};
    out.radius = std::max(0.01f, params.radius);
    out.height = std::max(0.01f, params.height);
    out.maxSpeed = std::max(0.0f, params.maxSpeed);
    out.maxAcceleration = std::max(0.0f, params.maxAcceleration);
    // Both ranges grow with the clamped radius: 0.5 gives a collision range of 6 and a path
    // optimisation range of 15.
    out.collisionQueryRange = out.radius * 12.0f;
    out.pathOptimizationRange = out.radius * 30.0f;
    out.separationWeight = 2.0f;
    out.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO |
                      DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Slot 0 for avoidance and for the filter; the constructor sets up exactly these two slots.
    out.obstacleAvoidanceType = 0;
    out.queryFilterType = 0;
    return out;
}

// Half extents for snapping a destination: at least 4 each way, so a target somewhat off the mesh
// still finds a polygon even when placement uses a tighter box.
Vector3 DestinationExtents(const NavWorld& world)
{
    const Vector3 placement = world.GetPlacementExtents();
    return {std::max(placement.x, 4.0f), std::max(placement.y, 4.0f), std::max(placement.z, 4.0f)};
}

}  // namespace

NavCrowd::NavCrowd(NavWorld& world, int maxAgents) : world(world), maxAgents(std::max(1, maxAgents))
{
    crowd.reset(dtAllocCrowd());
    // The largest radius the crowd is set up for: twice the mesh's agent radius, at least 1. An
    // agent radius of 0.8 gives 1.6, one of 0.3 gives 1.
    const float maxRadius = std::max(1.0f, world.GetSettings().agentRadius * 2.0f);
    // `this->maxAgents` is the clamped member; the plain name is the raw parameter, which may be
    // zero or negative.
    if (!crowd || !crowd->init(this->maxAgents, maxRadius, &world.GetNavMesh())) {
        Log::Error("NavCrowd: the crowd could not be made for " + std::to_string(this->maxAgents) +
                   " agents; agents will not move.");
        crowd.reset();
        return;
    }
    // Medium quality: the adaptive sampler with two rings, two levels deep.
    dtObstacleAvoidanceParams avoidance = *crowd->getObstacleAvoidanceParams(0);
    // Changes a copy and writes it back, so the parameters not named here keep the library's
    // defaults.
    avoidance.velBias = 0.5f;
    avoidance.adaptiveDivs = 5;
    avoidance.adaptiveRings = 2;
    avoidance.adaptiveDepth = 2;
    crowd->setObstacleAvoidanceParams(0, &avoidance);
    crowd->getEditableFilter(0)->setIncludeFlags(world.GetFilter().getIncludeFlags());
}

NavCrowd::~NavCrowd() = default;

bool NavCrowd::IsAgent(int index) const
{
    // The range test must come before getAgent. The public methods taking an index rely on this
    // check, so a stale or negative index is harmless unless its slot has been reused.
    return crowd && index >= 0 && index < maxAgents && crowd->getAgent(index)->active;
}

int NavCrowd::AddAgent(Vector3 position, const NavAgentParams& params)
{
    if (!crowd) return -1;
    // Snapping here refuses a position with no mesh nearby before a slot is used up.
    const auto placed = world.FindNearestPoint(position, world.GetPlacementExtents());
    if (!placed) return -1;
    const dtCrowdAgentParams libraryParams = ToLibrary(params);
    const int index = crowd->addAgent(Ptr(*placed), &libraryParams);
    if (index < 0)
        Log::Error("NavCrowd: all " + std::to_string(maxAgents) + " agent slots are taken; the agent stays put.");
    return index;
}

void NavCrowd::RemoveAgent(int index)
{
    if (IsAgent(index)) crowd->removeAgent(index);
}

void NavCrowd::SetParams(int index, const NavAgentParams& params)
{
    if (!IsAgent(index)) return;
    const dtCrowdAgentParams libraryParams = ToLibrary(params);
    crowd->updateAgentParameters(index, &libraryParams);
}

bool NavCrowd::RequestMove(int index, Vector3 target)
{
    if (!IsAgent(index)) return false;
    dtPolyRef ref = 0;
    float snapped[3];
    const Vector3 extents = DestinationExtents(world);
    // A search that finds nothing can still succeed with a zero ref, so both are tested.
    if (dtStatusFailed(
            world.GetQuery().findNearestPoly(Ptr(target), Ptr(extents), &world.GetFilter(), &ref, snapped)) ||
        ref == 0)
        return false;
    // Stretching comes first because requestMoveTarget puts the agent back into a pending state
    // until a new path is found.
    if (StretchPathTo(index, snapped, ref)) return true;
    return crowd->requestMoveTarget(index, ref, snapped);
}

// Moves the end of a finished path to a target at most StretchDistance away, measured
// horizontally. On false the corridor's end may already have shifted, so the caller has to follow
// up with a real request, as RequestMove does.
bool NavCrowd::StretchPathTo(int index, const float* target, unsigned int targetRef)
{
    dtCrowdAgent& agent = *crowd->getEditableAgent(index);
    if (agent.targetState != DT_CROWDAGENT_TARGET_VALID || agent.corridor.getPathCount() == 0 ||
        dtVdist2D(agent.targetPos, target) > StretchDistance)
        return false;
    // Same polygon: the polygon path stays as it is and only the end point moves.
    if (agent.targetRef == targetRef) {
        dtVcopy(agent.targetPos, target);
        agent.corridor.moveTargetPosition(target, &world.GetQuery(), &world.GetFilter());
        return true;
    }
    // Across polygons: walk the surface from the old end; a wall in between means a real search is needed.
    if (!agent.corridor.moveTargetPosition(target, &world.GetQuery(), &world.GetFilter()) ||
        agent.corridor.getLastPoly() != targetRef || dtVdist2DSqr(agent.corridor.getTarget(), target) > 1e-4f)
        return false;
    // Reached only when the corridor now ends in the target's polygon and within 0.01 of the
    // target (1e-4 is the squared distance). The agent's own record must follow, as later
    // stretches and replans read it.
    dtVcopy(agent.targetPos, target);
    agent.targetRef = targetRef;
    return true;
}

void NavCrowd::ResetMove(int index)
{
    if (IsAgent(index)) crowd->resetMoveTarget(index);
}

bool NavCrowd::Teleport(int index, Vector3 position)
{
    if (!IsAgent(index)) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    const Vector3 extents = world.GetPlacementExtents();
    // Snapped before anything is changed, so a failure leaves the agent untouched.
    if (dtStatusFailed(
            world.GetQuery().findNearestPoly(Ptr(position), Ptr(extents), &world.GetFilter(), &ref, nearest)) ||
        ref == 0)
        return false;
    // The same reset the crowd gives a newly added agent.
    dtCrowdAgent& agent = *crowd->getEditableAgent(index);
    agent.corridor.reset(ref, nearest);
    agent.boundary.reset();
    agent.partial = false;
    agent.topologyOptTime = 0.0f;
    agent.targetReplanTime = 0.0f;
    // Zero counts make the old neighbours and corners unused until the next update refills them.
    agent.nneis = 0;
    agent.ncorners = 0;
    dtVset(agent.dvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.nvel, 0.0f, 0.0f, 0.0f);
    dtVset(agent.vel, 0.0f, 0.0f, 0.0f);
    dtVcopy(agent.npos, nearest);
    agent.desiredSpeed = 0.0f;
    agent.state = DT_CROWDAGENT_STATE_WALKING;
    agent.targetState = DT_CROWDAGENT_TARGET_NONE;
    return true;
}

void NavCrowd::Update(float deltaTime)
{
    if (crowd && deltaTime > 0.0f) crowd->update(deltaTime, nullptr);
}

// Call after tiles have been rebuilt. A polygon ref carries a salt that changes when its tile is
// replaced, so old refs test as invalid even if the new surface looks the same.
void NavCrowd::ReplanBrokenPaths()
{
    if (!crowd) return;
    const dtNavMesh& mesh = world.GetNavMesh();
    const Vector3 extents = DestinationExtents(world);
    for (int i = 0; i < maxAgents; ++i) {
        const dtCrowdAgent& agent = *crowd->getAgent(i);
        // Agents without a finished path are skipped.
        if (!agent.active || agent.targetState != DT_CROWDAGENT_TARGET_VALID) continue;
        const dtPolyRef* path = agent.corridor.getPath();
        const int count = agent.corridor.getPathCount();
        // The target polygon is tested apart from the corridor, since a partial path does not
        // contain it.
        bool broken = !mesh.isValidPolyRef(agent.targetRef);
        for (int p = 0; p < count && !broken; ++p)
            broken = !mesh.isValidPolyRef(path[p]);
        if (!broken) continue;
        dtPolyRef ref = 0;
        float snapped[3];
        world.GetQuery().findNearestPoly(agent.targetPos, Ptr(extents), &world.GetFilter(), &ref, snapped);
        // The corridor's first polygon is where the agent stands. While it is valid the agent
        // keeps its exact position; otherwise both are snapped again, using the tighter placement
        // extents so that it is not pulled far.
        dtPolyRef here = path[0];
        float position[3];
        dtVcopy(position, agent.npos);
        if (!mesh.isValidPolyRef(here))
            world.GetQuery().findNearestPoly(agent.npos, Ptr(world.GetPlacementExtents()), &world.GetFilter(), &here,
                                             position);
        if (ref == 0 || here == 0) continue;  // left to the crowd, which stops an agent that lost its mesh
        // Start from a fresh corridor: the crowd's own replan keeps following the old route as far as it can, so an
        // agent sent round a blocked door would never come back to the reopened one.
        dtCrowdAgent& editable = *crowd->getEditableAgent(i);
        // The corridor has to start on a live polygon before the request, because the new search
        // sets out from it. The move then reads as pending until that search ends.
        editable.corridor.reset(here, position);
        editable.boundary.reset();
        dtVcopy(editable.npos, position);
        crowd->requestMoveTarget(i, ref, snapped);
    }
}

NavAgentState NavCrowd::GetState(int index) const
{
    NavAgentState state;
    if (!IsAgent(index)) return state;
    const dtCrowdAgent& agent = *crowd->getAgent(index);
    state.position = FromPtr(agent.npos);
    state.velocity = FromPtr(agent.vel);
    state.desiredVelocity = FromPtr(agent.nvel);
    state.target = FromPtr(agent.targetPos);
    state.partial = agent.partial;
    state.onMesh = agent.state == DT_CROWDAGENT_STATE_WALKING;
    switch (agent.targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
        state.move = NavMoveState::Valid;
        break;
    case DT_CROWDAGENT_TARGET_REQUESTING:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        state.move = NavMoveState::Pending;
        break;
    case DT_CROWDAGENT_TARGET_FAILED:
        state.move = NavMoveState::Failed;
        break;
    // Covers agents without a target as well as those steered by a bare velocity.
    default:
        state.move = NavMoveState::None;
    }
    return state;
}

// An infinite limit never cuts the count short, so the result runs to the corridor's end.
float NavCrowd::GetRemainingDistance(int index) const { return GetRemainingDistanceUpTo(index, INFINITY); }

float NavCrowd::GetRemainingDistanceUpTo(int index, float limit) const
{
    if (!IsAgent(index)) return 0.0f;
    const dtCrowdAgent& agent = *crowd->getAgent(index);
    switch (agent.targetState) {
    case DT_CROWDAGENT_TARGET_VALID:
        return CorridorDistance(agent, limit);
    case DT_CROWDAGENT_TARGET_REQUESTING:
        return dtVdist(agent.npos, agent.targetPos);  // not searched yet: at least the straight line
    case DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE:
    case DT_CROWDAGENT_TARGET_WAITING_FOR_PATH:
        // The corridor is a first stretch toward the target; the rest is at least the straight line.
        return CorridorDistance(agent, limit) + dtVdist(agent.corridor.getTarget(), agent.targetPos);
    default:
        return 0.0f;
    }
}

// Length from the agent to its corridor's end, or a partial sum already above `limit`. With a
// limit of 2 and known corners adding up to 3.5, it returns 3.5 without a path query, which is
// enough to tell that the agent is not within 2.
float NavCrowd::CorridorDistance(const dtCrowdAgent& agent, float limit) const
{
    if (agent.corridor.getPathCount() == 0) return 0.0f;
    // The crowd keeps the next few corners; when they reach the corridor's end, or already run past the limit,
    // they suffice. They date from the last update, so add how far the target has been stretched since.
    float distance = 0.0f;
    const float* previous = agent.npos;
    for (int i = 0; i < agent.ncorners; ++i) {
        distance += dtVdist(previous, agent.cornerVerts + i * 3);
        previous = agent.cornerVerts + i * 3;
    }
    // The last known corner is the path's end as of the last update; the added piece is zero
    // unless the target was stretched since.
    if (agent.ncorners > 0 && (agent.cornerFlags[agent.ncorners - 1] & DT_STRAIGHTPATH_END))
        return distance + dtVdist(previous, agent.corridor.getTarget());
    if (distance > limit) return distance;

    float corners[NavWorld::MaxPathCorners * 3];
    int count = 0;
    world.GetQuery().findStraightPath(agent.npos, agent.corridor.getTarget(), agent.corridor.getPath(),
                                      agent.corridor.getPathCount(), corners, nullptr, nullptr, &count,
                                      NavWorld::MaxPathCorners);
    // Starts over from the agent, because the straight path covers the stretch already summed. Its
    // first corner is the start point and adds next to nothing.
    distance = 0.0f;
    previous = agent.npos;
    for (int i = 0; i < count; ++i) {
        distance += dtVdist(previous, corners + i * 3);
        previous = corners + i * 3;
    }
    return distance;
}

int NavCrowd::GetActiveAgentCount() const
{
    int count = 0;
    for (int i = 0; i < maxAgents; ++i)
        count += IsAgent(i) ? 1 : 0;
    return count;
}

}  // namespace engine
