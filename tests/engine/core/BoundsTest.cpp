/*
 * Checks axis-aligned boxes built from a centre and a full size: their corners, point queries,
 * growth and overlap.
 */
#include "engine/core/Bounds.h"

#include <gtest/gtest.h>

namespace {
using engine::Bounds;
using engine::Vector3;

TEST(Bounds, SizeMinMaxAndContains)
{
    const Bounds box(Vector3(1, 2, 3), Vector3(2, 4, 6));
    EXPECT_EQ(box.extents, Vector3(1, 2, 3));
    EXPECT_EQ(box.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(box.Max(), Vector3(2, 4, 6));
    EXPECT_EQ(box.Size(), Vector3(2, 4, 6));
    EXPECT_TRUE(box.Contains(Vector3(2, 4, 6)));  // faces are inside
    EXPECT_FALSE(box.Contains(Vector3(2.01f, 4, 6)));
    // Each axis is clamped on its own, so the offset is (3, 0, -1) and the squared distance 9 + 0
    // + 1 = 10.
    EXPECT_EQ(box.ClosestPoint(Vector3(5, 1, -1)), Vector3(2, 1, 0));
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(5, 1, -1)), 10.0f);
}

TEST(Bounds, EncapsulateGrowsToCover)
{
    Bounds box(Vector3::Zero(), Vector3::Zero());
    box.Encapsulate(Vector3(2, -1, 0));
    box.Encapsulate(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2)));
    EXPECT_EQ(box.Min(), Vector3(-1, -1, 0));
    EXPECT_EQ(box.Max(), Vector3(2, 1, 6));
    // Expand adds to the full size, one unit per side here: (3, 2, 6) becomes (5, 4, 8).
    box.Expand(2);
    EXPECT_EQ(box.Size(), Vector3(5, 4, 8));
}

TEST(Bounds, IntersectsCountsTouchingFaces)
{
    const Bounds box(Vector3::Zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(0.5f, 0.5f, 0.5f), Vector3(0.1f, 0.1f, 0.1f))));
    // The second box starts at y = 1.5 and the first ends at 1; a gap on one axis is enough.
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(0, 2.5f, 0), Vector3(2, 2, 2))));
}

}  // namespace
