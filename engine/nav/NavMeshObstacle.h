#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"
#include "engine/nav/NavWorld.h"

namespace engine {

/// A shape that carves a hole into the nav mesh while it is enabled, so agents path around it. Toggling it costs
/// nothing until the frame's carving pass, and a toggle off and on within one frame costs nothing at all.
class NavMeshObstacle final : public Behaviour
{
public:
    NavMeshObstacle() = default;
    /// The designer values; the copy carves its own hole.
    NavMeshObstacle(const NavMeshObstacle& other);
    enum class Shape
    {
        Capsule,  // an upright cylinder of radius and height around center
        Box
    };

    // Designer values in the object's local space, read every frame.
    Shape shape = Shape::Capsule;
    Vector3 center;
    Vector3 size = Vector3::One();  // box
    float radius = 0.5f;            // capsule
    float height = 2.0f;            // capsule
    bool carving = false;
    /// Carve only once the obstacle has stood still for carvingTimeToStationary seconds; moving uncarves it.
    bool carveOnlyStationary = true;
    float carvingMoveThreshold = 0.1f;  // metres of movement that count as moving, or re-carve a moving hole
    float carvingTimeToStationary = 0.5f;

    /// Whether a hole for this obstacle is in the mesh (or queued to be cut in this frame's carving pass).
    bool IsCarved() const { return carved != 0; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class NavMeshSystem;

    struct Pose
    {
        Vector3 position;  // capsule base, or box centre
        Vector3 halfExtents;
        float yawDegrees = 0.0f;
        float radius = 0.0f;
        float height = 0.0f;
    };

    Pose WorldPose() const;
    static void BoxFootprint(Quaternion rotation, Vector3 half, Pose& pose);
    bool MovedFrom(const Pose& pose) const;
    void Tick(NavWorld& world, float deltaTime);
    void Uncarve(NavWorld& world);
    /// The world was replaced: its old hole is gone with it.
    void Forget();

    NavObstacleId carved = 0;
    Pose carvedPose;
    Pose stillPose;  // where it was when it last started standing still
    float stillFor = 0.0f;
    bool hasStillPose = false;
};

}  // namespace engine
