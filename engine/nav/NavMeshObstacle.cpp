/*
 * Keeps at most one hole per obstacle in the nav world and matches it to the object's transform.
 * Enabling and disabling only register the obstacle with NavMeshSystem; Tick does the carving. It
 * measures the current shape with WorldPose, uses MovedFrom to decide whether the old hole still
 * fits, and removes that hole before adding another. A nonzero carved id means a hole is held.
 */
#include "engine/nav/NavMeshObstacle.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshSystem.h"

#include <algorithm>
#include <cmath>

namespace engine {

// The carved id is not copied, so two obstacles never try to remove the same hole.
NavMeshObstacle::NavMeshObstacle(const NavMeshObstacle& other)
    : Behaviour(other), shape(other.shape), center(other.center), size(other.size), radius(other.radius),
      height(other.height), carving(other.carving), carveOnlyStationary(other.carveOnlyStationary),
      carvingMoveThreshold(other.carvingMoveThreshold), carvingTimeToStationary(other.carvingTimeToStationary)
{}

void NavMeshObstacle::OnEnable()
{
    // Waiting to become stationary starts over at the next Tick.
    hasStillPose = false;
    stillFor = 0.0f;
    NavMeshSystem::Get().AddObstacle(*this);
}

void NavMeshObstacle::OnDisable() { NavMeshSystem::Get().RemoveObstacle(*this); }

namespace {
constexpr float Degrees = 57.2957795f;

// Measured from +z toward +x: (0,0,1) gives 0 and (1,0,0) gives 90.
float HeadingOf(Vector3 direction) { return std::atan2(direction.x, direction.z) * Degrees; }
}  // namespace

// The caller must have set pose.yawDegrees, which is kept unless the box is tipped.
void NavMeshObstacle::BoxFootprint(Quaternion rotation, Vector3 half, Pose& pose)
{
    // The carved box turns about the vertical only; a box tipped over (a piece lying on its side) carves the upright
    // box around it, turned by its most level axis, instead of its size read along the wrong axes.
    const Vector3 axes[3] = {rotation * Vector3(half.x, 0.0f, 0.0f), rotation * Vector3(0.0f, half.y, 0.0f),
                             rotation * Vector3(0.0f, 0.0f, half.z)};
    const auto level = [](Vector3 axis) { return axis.x * axis.x + axis.z * axis.z; };
    const Vector3 forward = rotation * Vector3::Forward();
    // For a unit vector this is the squared cosine of its pitch, so 0.5 means tilted more than 45
    // degrees, where the yaw of forward is no longer dependable.
    if (level(forward) < 0.5f) {
        const Vector3 right = rotation * Vector3::Right();
        const Vector3 up = rotation * Vector3::Up();
        pose.yawDegrees = HeadingOf(level(right) >= level(up) ? right : up);
    }
    const float yaw = pose.yawDegrees / Degrees;
    const Vector3 alongX{std::cos(yaw), 0.0f, -std::sin(yaw)}, alongZ{std::sin(yaw), 0.0f, std::cos(yaw)};
    pose.halfExtents = {};
    // Sums how far each rotated half axis reaches along the footprint's directions. Halves (1,2,3)
    // pitched 90 degrees and turned by their right axis give x 2, y 3, z 1.
    for (const Vector3& axis : axes) {
        pose.halfExtents.x += std::fabs(Vector3::Dot(axis, alongX));
        pose.halfExtents.y += std::fabs(axis.y);
        pose.halfExtents.z += std::fabs(Vector3::Dot(axis, alongZ));
    }
}

NavMeshObstacle::Pose NavMeshObstacle::WorldPose() const
{
    const Transform& transform = *GetTransform();
    const Vector3 scale = transform.GetLossyScale();
    const Vector3 middle = transform.TransformPoint(center);
    Pose pose;
    pose.yawDegrees = transform.GetEulerAngles().y;
    if (shape == Shape::Box) {
        pose.position = middle;
        BoxFootprint(transform.GetRotation(),
                     {std::fabs(size.x * scale.x) * 0.5f, std::fabs(size.y * scale.y) * 0.5f,
                      std::fabs(size.z * scale.z) * 0.5f},
                     pose);
    } else {
        // An upright cylinder can't be elliptical, so the wider scale wins: radius 0.5 with scales
        // 2 and 3 gives 1.5. The absolute values handle mirrored objects.
        pose.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
        pose.height = std::fabs(height * scale.y);
        pose.position = middle - Vector3(0.0f, pose.height * 0.5f, 0.0f);
    }
    return pose;
}

bool NavMeshObstacle::MovedFrom(const Pose& pose) const
{
    const Pose now = WorldPose();
    // A turn moves the box's far corners by about its reach times the angle.
    const float reach = std::max({now.halfExtents.x, now.halfExtents.z, now.radius});
    // The remainder takes the short way round, so 359 against 1 is 2 degrees. With a reach of 2
    // that is 0.07 of movement, under a threshold of 0.1.
    const float turn = std::fabs(std::remainder(now.yawDegrees - pose.yawDegrees, 360.0f)) * 3.14159265f / 180.0f;
    return Vector3::Distance(now.position, pose.position) > carvingMoveThreshold ||
           std::fabs(now.radius - pose.radius) > carvingMoveThreshold ||
           std::fabs(now.height - pose.height) > carvingMoveThreshold ||
           Vector3::Distance(now.halfExtents, pose.halfExtents) > carvingMoveThreshold ||
           reach * turn > carvingMoveThreshold;
}

void NavMeshObstacle::Tick(NavWorld& world, float deltaTime)
{
    if (!carving) {
        Uncarve(world);
        return;
    }
    if (!carveOnlyStationary) {
        // If adding the hole returned 0, carved is still unset and it is tried again on the next
        // Tick.
        if (carved && !MovedFrom(carvedPose)) return;
        Uncarve(world);
    } else {
        // Compares with where the rest began, not with the last frame, so slow drift adds up:
        // steps of 0.03 pass a threshold of 0.1 on the fourth.
        if (!hasStillPose || MovedFrom(stillPose)) {
            Uncarve(world);
            stillPose = WorldPose();
            hasStillPose = true;
            stillFor = 0.0f;
        } else {
            stillFor += deltaTime;
        }
        if (carved || stillFor < carvingTimeToStationary) return;
    }
    // Reached only with no hole held, since the paths above either uncarve or return.
    carvedPose = WorldPose();
    carved = shape == Shape::Box
                 ? world.AddBoxObstacle(carvedPose.position, carvedPose.halfExtents, carvedPose.yawDegrees)
                 : world.AddCylinderObstacle(carvedPose.position, carvedPose.radius, carvedPose.height);
}

// Does nothing to the world when no hole is held, so Tick can call it on each pass.
void NavMeshObstacle::Uncarve(NavWorld& world)
{
    if (carved) world.RemoveObstacle(carved);
    carved = 0;
}

// Drops the id without calling RemoveObstacle, because it belonged to the old world and means
// nothing in the new one.
void NavMeshObstacle::Forget()
{
    carved = 0;
    hasStillPose = false;
    stillFor = 0.0f;
}

}  // namespace engine
