#pragma once
#include "engine/core/Layers.h"
#include "engine/core/Mathf.h"
#include "engine/core/Ray.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

#include <optional>
#include <vector>

namespace engine {

class Collider;
class Rigidbody;
class Transform;

/// Whether a query reports trigger colliders; UseGlobal follows Physics::GetQueriesHitTriggers().
enum class QueryTriggerInteraction
{
    UseGlobal,
    Ignore,
    Collide
};

/// One hit of a cast. The collider is a handle, so a hit kept across frames reads as none once the collider is gone.
struct RaycastHit
{
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    /// The collider's transform; none when the collider is gone.
    Transform* GetTransform() const;
    /// The rigid body the collider belongs to, if any.
    Rigidbody* GetRigidbody() const;
};

/// The physics world of the running engine: settings, the layer collision matrix and the queries. Queries see the
/// colliders where the last fixed step or SyncTransforms left them, unless automatic syncing is on.
class Physics
{
public:
    // Settings.
    static Vector3 GetGravity();
    static void SetGravity(Vector3 gravity);
    /// Whether queries with QueryTriggerInteraction::UseGlobal report triggers (true by default).
    static bool GetQueriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    /// When set, every query first moves the colliders to their transforms (off by default; costs a pass over them).
    static bool GetAutoSyncTransforms();
    static void SetAutoSyncTransforms(bool value);

    // What collides with what.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Kept until either collider is destroyed.
    static void IgnoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& a, const Collider& b);
    /// Moves every collider and kinematic body to its transform now.
    static void SyncTransforms();

    // Casts. Rays that start inside a convex collider do not report it; mesh colliders are hit from the front only.
    static std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                             int layerMask = LayerMask::DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Mathf::Infinity,
                                             int layerMask = LayerMask::DefaultRaycastLayers,
                                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Every hit along the ray, nearest first.
    static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Mathf::Infinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> Linecast(Vector3 start, Vector3 end,
                                              int layerMask = LayerMask::DefaultRaycastLayers,
                                              QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Sweeps a sphere; colliders that the sphere overlaps where it starts are not reported.
    static std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                float maxDistance = Mathf::Infinity,
                                                int layerMask = LayerMask::DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::optional<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance = Mathf::Infinity,
                                                int layerMask = LayerMask::DefaultRaycastLayers,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Overlaps. The colliders are valid for this frame; keep them as Ref<Collider> beyond it.
    static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = LayerMask::Everything,
                                                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A capsule whose end spheres are centred on point0 and point1.
    static std::vector<Collider*> OverlapCapsule(Vector3 point0, Vector3 point1, float radius,
                                                 int layerMask = LayerMask::Everything,
                                                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckSphere(Vector3 position, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(Vector3 start, Vector3 end, float radius, int layerMask = LayerMask::DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
