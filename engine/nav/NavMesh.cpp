/*
 * Forwards each query to the world that NavMeshSystem currently holds, fetched anew on every call
 * so that no pointer outlives a level change here. Without a world, each query returns a fixed
 * fallback.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSystem.h"

namespace engine {

NavHit NavMesh::Raycast(Vector3 from, Vector3 to)
{
    if (const NavWorld* world = NavMeshSystem::Get().GetWorld()) return world->Raycast(from, to);
    // Reporting a blocked ray at distance 0 keeps a caller from taking the way as clear.
    return NavHit{true, from, Vector3(), 0.0f};
}

std::optional<NavHit> NavMesh::SamplePosition(Vector3 position, float maxDistance)
{
    const NavWorld* world = NavMeshSystem::Get().GetWorld();
    return world ? world->SamplePosition(position, maxDistance) : std::nullopt;
}

NavPath NavMesh::CalculatePath(Vector3 from, Vector3 to)
{
    const NavWorld* world = NavMeshSystem::Get().GetWorld();
    return world ? world->CalculatePath(from, to) : NavPath{};
}

std::optional<NavHit> NavMesh::FindClosestEdge(Vector3 position, float maxDistance)
{
    const NavWorld* world = NavMeshSystem::Get().GetWorld();
    return world ? world->FindClosestEdge(position, maxDistance) : std::nullopt;
}

}  // namespace engine
