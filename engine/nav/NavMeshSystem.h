#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/nav/NavBuildCache.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavWorld.h"

#include <filesystem>
#include <memory>
#include <vector>

namespace engine {

class NavMeshAgent;
class NavMeshObstacle;

/// The engine's navigation: the loaded level's nav mesh and crowd, and the agents and obstacles on it. After the
/// frame's Update and routines it carves obstacle changes, steers every agent and writes their transforms.
class NavMeshSystem final : public Subsystem
{
public:
    /// The current engine's, made on first use.
    static NavMeshSystem& Get();

    /// Settings for meshes built from a scene's NavMeshSource components.
    NavBuildSettings buildSettings;
    /// Where built meshes are kept between runs; empty keeps them in memory only.
    void SetCacheFolder(std::filesystem::path folder);

    /// Makes this geometry the level's nav mesh (from the cache when it was built before). Enabled agents are placed
    /// on it and obstacles carve into it. False, with no mesh loaded, when the mesh cannot be made.
    bool LoadLevel(const NavGeometry& geometry, const NavBuildSettings& settings);
    bool LoadLevel(const NavGeometry& geometry) { return LoadLevel(geometry, buildSettings); }
    /// Loads the geometry of every NavMeshSource on an active object; with none, unloads.
    bool BuildFromScene();
    void Unload();

    NavWorld* GetWorld() const { return world.get(); }
    NavCrowd* GetCrowd() const { return crowd.get(); }
    const NavBuildCache& GetCache() const { return cache; }

    void OnAfterUpdate() override;
    void OnSceneLoaded(Scene& scene) override;
    void OnShutdown() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;

    void AddAgent(NavMeshAgent& agent);
    void RemoveAgent(NavMeshAgent& agent);
    void AddObstacle(NavMeshObstacle& obstacle);
    void RemoveObstacle(NavMeshObstacle& obstacle);
    /// Applies queued carving now, so an agent placed next is not pushed out of a hole that is already gone.
    void FlushObstacles();
    /// A level whose scene has been unloaded is gone with it, even before the next scene's mesh is built.
    void DropStaleLevel();
    void DetachAll();
    void AttachAll();

    NavBuildCache cache;
    std::unique_ptr<NavWorld> world;
    std::unique_ptr<NavCrowd> crowd;
    std::vector<Ref<NavMeshAgent>> agents;
    std::vector<Ref<NavMeshObstacle>> obstacles;
    const Scene* levelScene = nullptr;  // the scene active when the level loaded; scenes outlive their unloading
};

}  // namespace engine
