/*
 * Holds the loaded level's mesh and crowd next to lists of agents and obstacles that outlast any
 * one level. Loading detaches everything from the old level, creates the world, then the crowd on
 * top of it, and places the listed agents. Each frame ticks the obstacles, applies their carving
 * and then moves the agents around a single crowd update, so agents steer on the mesh as it stands
 * this frame.
 */
#include "engine/nav/NavMeshSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSource.h"

#include <algorithm>

namespace engine {

NavMeshSystem& NavMeshSystem::Get() { return Engine::Current().GetSubsystem<NavMeshSystem>(); }

void NavMeshSystem::SetCacheFolder(std::filesystem::path folder) { cache = NavBuildCache(std::move(folder)); }

bool NavMeshSystem::LoadLevel(const NavGeometry& geometry, const NavBuildSettings& settings)
{
    // The old level goes first, so a failed load leaves no mesh, no crowd and a null levelScene.
    Unload();
    world = NavWorld::Create(cache.GetOrBuild(geometry, settings));
    if (!world) return false;
    crowd = std::make_unique<NavCrowd>(*world);
    levelScene = &Engine::Current().GetSceneManager().GetActiveScene();
    // Places agents only; obstacles meet the new world at their next Tick in OnAfterUpdate.
    AttachAll();
    return true;
}

bool NavMeshSystem::BuildFromScene()
{
    NavGeometry geometry;
    for (const NavMeshSource* source : FindObjectsOfType<NavMeshSource>())
        source->AppendTo(geometry);
    if (geometry.IsEmpty()) {
        Unload();
        return false;
    }
    return LoadLevel(geometry, buildSettings);
}

void NavMeshSystem::Unload()
{
    // Agents and obstacles let go while the crowd and world still exist; the crowd was built on
    // the world, so it is destroyed before it.
    DetachAll();
    crowd.reset();
    world.reset();
    levelScene = nullptr;
}

void NavMeshSystem::OnSceneLoaded(Scene& scene)
{
    // A scene builder may have loaded a level itself; otherwise the scene's sources decide.
    if (world && levelScene == &scene) return;
    BuildFromScene();
}

void NavMeshSystem::OnShutdown() { Unload(); }

void NavMeshSystem::OnAfterUpdate()
{
    // Dead references are dropped first because the loops below dereference without a check.
    std::erase_if(agents, [](const Ref<NavMeshAgent>& agent) { return !agent; });
    std::erase_if(obstacles, [](const Ref<NavMeshObstacle>& obstacle) { return !obstacle; });
    if (!world) return;
    const float deltaTime = Time::DeltaTime();
    for (const auto& obstacle : obstacles)
        obstacle->Tick(*world, deltaTime);
    // Read before the flush, which uses up the pending changes.
    const bool carving = world->HasPendingObstacleChanges();
    FlushObstacles();
    for (const auto& agent : agents) {
        // An agent enabled before an obstacle on its spot was switched off this frame was pushed to the hole's
        // edge; now the hole is gone, put it where it was meant to be.
        if (carving) agent->PlaceAgain();
        agent->BeforeStep();
    }
    // Every agent has finished BeforeStep by now, and AfterStep waits until the whole crowd has
    // moved.
    crowd->Update(deltaTime);
    for (const auto& agent : agents)
        agent->AfterStep(deltaTime);
}

void NavMeshSystem::AddAgent(NavMeshAgent& agent)
{
    DropStaleLevel();
    // Listed even when no level is loaded; AttachAll places it once one is.
    agents.emplace_back(&agent);
    if (crowd) {
        FlushObstacles();
        agent.Place(*crowd);
    }
}

void NavMeshSystem::RemoveAgent(NavMeshAgent& agent)
{
    // Taken off the crowd before its entry goes, since DetachAll reaches agents only through this
    // list.
    agent.Unplace();
    std::erase_if(agents, [&agent](const Ref<NavMeshAgent>& held) { return held.Get() == &agent || !held; });
}

void NavMeshSystem::AddObstacle(NavMeshObstacle& obstacle) { obstacles.emplace_back(&obstacle); }

void NavMeshSystem::RemoveObstacle(NavMeshObstacle& obstacle)
{
    if (world) obstacle.Uncarve(*world);
    std::erase_if(obstacles,
                  [&obstacle](const Ref<NavMeshObstacle>& held) { return held.Get() == &obstacle || !held; });
}

void NavMeshSystem::FlushObstacles()
{
    if (!world || !world->HasPendingObstacleChanges()) return;
    world->UpdateObstacles();
    // Re-carved tiles get new polygon references, so paths that crossed them must be looked at
    // after the update, not before.
    crowd->ReplanBrokenPaths();
}

void NavMeshSystem::DropStaleLevel()
{
    if (world && levelScene && !levelScene->IsLoaded()) Unload();
}

void NavMeshSystem::DetachAll()
{
    for (const auto& agent : agents)
        if (agent) agent->Unplace();
    for (const auto& obstacle : obstacles)
        if (obstacle) obstacle->Forget();
}

void NavMeshSystem::AttachAll()
{
    for (const auto& agent : agents)
        if (agent) agent->Place(*crowd);
}

}  // namespace engine
