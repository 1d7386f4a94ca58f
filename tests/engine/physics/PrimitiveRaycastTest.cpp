/*
 * Compares the closed-form ray test RayTestPrimitive with Bullet's GJK ray cast on random shapes,
 * poses and rays. A hit is checked twice: against the signed distance to the shape, which is
 * strict and needs no reference, and then against Bullet's fraction and normal with wider
 * tolerances. Rays on which the two may rightly differ are skipped after the first check, and a
 * count of the compared rays keeps the skipping from emptying the test.
 */
#include "engine/physics/PrimitiveRaycast.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>

namespace {

using engine::detail::PrimitiveRayResult;
using engine::detail::RayTestPrimitive;

// Bullet's exact (GJK) ray test on a single shape, the reference for the closed forms.
struct Reference
{
    bool hit = false;
    float fraction = 1.0f;
    btVector3 normal;
};

Reference BulletRay(btCollisionShape& shape, const btTransform& pose, const btVector3& from, const btVector3& to)
{
    btCollisionObject object;
    object.setCollisionShape(&shape);
    object.setWorldTransform(pose);
    btCollisionWorld::ClosestRayResultCallback callback(from, to);
    // For convex shapes Bullet uses its sub-simplex cast unless this flag asks for GJK.
    callback.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
    btTransform a, b;
    a.setIdentity();
    a.setOrigin(from);
    b.setIdentity();
    b.setOrigin(to);
    btCollisionWorld::rayTestSingle(a, b, &object, &shape, pose, callback);
    // The normal has a meaning only if `hit` is true; after a miss the fraction is still 1.
    return {callback.hasHit(), callback.m_closestHitFraction, callback.m_hitNormalWorld.normalized()};
}

std::unique_ptr<btCollisionShape> MakeShape(int kind, std::mt19937& random)
{
    std::uniform_real_distribution<float> size(0.2f, 2.0f);
    // The numbers must keep the order of the names in ShapeName and the values of the suite.
    // Bullet's box takes half extents, so its edges are 0.4 to 4 long.
    switch (kind) {
    case 0:
        return std::make_unique<btBoxShape>(btVector3(size(random), size(random), size(random)));
    case 1:
        return std::make_unique<btSphereShape>(size(random));
    case 2:
        return std::make_unique<btCapsuleShape>(size(random) * 0.5f, size(random));
    case 3:
        return std::make_unique<btCapsuleShapeX>(size(random) * 0.5f, size(random));
    default:
        return std::make_unique<btCapsuleShapeZ>(size(random) * 0.5f, size(random));
    }
}

class PrimitiveRaycastTest : public ::testing::TestWithParam<int>
{};

// Distance from a point in the shape's frame to its surface: negative inside.
float SignedDistance(const btCollisionShape& shape, const btVector3& p)
{
    switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
        // Folds the point into the positive octant and measures how far it lies beyond each face.
        // With half extents of 1, the point (2, 0, 0) gives (1, -1, -1) and a distance of 1 from
        // the outer term. The point (0.5, 0, 0) gives (-0.5, -1, -1), where the outer term is 0
        // and the largest component yields -0.5.
        const btVector3 q = p.absolute() - half;
        const btVector3 outside(std::max(q.x(), 0.0f), std::max(q.y(), 0.0f), std::max(q.z(), 0.0f));
        return outside.length() + std::min(std::max(q.x(), std::max(q.y(), q.z())), 0.0f);
    }
    case SPHERE_SHAPE_PROXYTYPE:
        return p.length() - static_cast<const btSphereShape&>(shape).getRadius();
    default: {
        const auto& capsule = static_cast<const btCapsuleShape&>(shape);
        // A capsule is all points within its radius of a segment on its up axis, so the nearest
        // segment point is the coordinate along that axis, clamped to the segment's ends.
        btVector3 nearest(0, 0, 0);
        nearest[capsule.getUpAxis()] =
            std::clamp(p[capsule.getUpAxis()], -capsule.getHalfHeight(), capsule.getHalfHeight());
        return (p - nearest).length() - capsule.getRadius();
    }
    }
}

TEST_P(PrimitiveRaycastTest, HitsTheSurfaceWhereBulletsExactRayTestDoes)
{
    // A fixed seed for each shape kind draws the same rays on every run, so the index in a failure
    // message can be found again.
    std::mt19937 random(1234u + unsigned(GetParam()));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    int compared = 0;
    for (int i = 0; i < 400; ++i) {
        auto shape = MakeShape(GetParam(), random);
        // Adding 1.5 keeps the z of the rotation axis at 0.5 or more, so the axis has a length to
        // normalize.
        btTransform pose(
            btQuaternion(btVector3(unit(random), unit(random), unit(random) + 1.5f).normalized(), unit(random) * 3.0f),
            btVector3(unit(random), unit(random), unit(random)));
        // The start is 6 from the centre, outside even the largest box, whose corner is 2 *
        // sqrt(3) = 3.46 away. The end lies near the centre, so a ray may hit, pass by or stop
        // short.
        const btVector3 from = pose.getOrigin() + btVector3(unit(random), unit(random), unit(random)).normalized() * 6;
        const btVector3 to = pose.getOrigin() + btVector3(unit(random), unit(random), unit(random)) * 1.5f;
        const float length = (to - from).length();
        const PrimitiveRayResult fast = RayTestPrimitive(*shape, pose, from, to);
        ASSERT_NE(fast.kind, PrimitiveRayResult::Kind::Unsupported);
        if (fast.kind == PrimitiveRayResult::Kind::Hit) {
            const btVector3 local = pose.inverse() * (from + (to - from) * fast.fraction);
            EXPECT_NEAR(SignedDistance(*shape, local), 0.0f, 1e-4f) << "ray " << i << " ends on the surface";
        }
        const Reference exact = BulletRay(*shape, pose, from, to);
        // Grazing rays may fall either way; Bullet rounds a box's edges by its margin.
        if (exact.hit && exact.normal.dot((to - from).normalized()) > -0.05f) continue;
        // The transposed rotation brings the normal into the box's own frame, where a face normal
        // has one component of 1. A largest component below 0.999 means that Bullet met a rounded
        // edge.
        const btVector3 localNormal = (pose.getBasis().transpose() * exact.normal).absolute();
        if (GetParam() == 0 && exact.hit && localNormal.maxAxis() >= 0 && localNormal[localNormal.maxAxis()] < 0.999f)
            continue;
        ++compared;
        ASSERT_EQ(fast.kind == PrimitiveRayResult::Kind::Hit, exact.hit) << "ray " << i;
        if (!exact.hit) continue;
        // Bullet's GJK cast stops within a few millimetres; the surface check above is the exact one.
        EXPECT_NEAR(fast.fraction * length, exact.fraction * length, 5e-3f) << "ray " << i;
        EXPECT_GT(fast.normal.dot(exact.normal), 0.995f) << "ray " << i;
    }
    // Rays that both tests miss count as compared too, so more than 300 of the 400 must get past
    // the two skips.
    EXPECT_GT(compared, 300);
}

std::string ShapeName(const ::testing::TestParamInfo<int>& info)
{
    static const char* const names[] = {"Box", "Sphere", "CapsuleY", "CapsuleX", "CapsuleZ"};
    return names[info.param];
}

INSTANTIATE_TEST_SUITE_P(Physics, PrimitiveRaycastTest, ::testing::Values(0, 1, 2, 3, 4), ShapeName);

TEST(PrimitiveRaycast, RayStartingInsideMissesAndOtherShapesAreLeftToBullet)
{
    btBoxShape box(btVector3(1, 1, 1));
    btSphereShape sphere(1.0f);
    btCapsuleShape capsule(0.5f, 2.0f);
    btTransform pose = btTransform::getIdentity();
    // Each ray starts inside the shape and ends outside it at z 5. Crossing the surface from
    // within must count as a miss.
    for (btCollisionShape* shape : {static_cast<btCollisionShape*>(&box), static_cast<btCollisionShape*>(&sphere),
                                    static_cast<btCollisionShape*>(&capsule)})
        EXPECT_EQ(RayTestPrimitive(*shape, pose, btVector3(0, 0.2f, 0), btVector3(0, 0, 5)).kind,
                  PrimitiveRayResult::Kind::Miss);
    btConvexHullShape hull;
    hull.addPoint(btVector3(0, 0, 0));
    EXPECT_EQ(RayTestPrimitive(hull, pose, btVector3(0, 0, -5), btVector3(0, 0, 5)).kind,
              PrimitiveRayResult::Kind::Unsupported);
}

}  // namespace
