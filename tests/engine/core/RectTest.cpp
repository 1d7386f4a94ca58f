/*
 * Checks a rectangle stored as a corner and a size: its derived edges, containment and overlap.
 */
#include "engine/core/Rect.h"

#include <gtest/gtest.h>

namespace {
using engine::Rect;
using engine::Vector2;

TEST(Rect, EdgesAndCentre)
{
    Rect rect(10, 20, 30, 40);
    EXPECT_EQ(rect.XMax(), 40.0f);
    EXPECT_EQ(rect.YMax(), 60.0f);
    EXPECT_EQ(rect.Center(), Vector2(25, 40));
    // Moving the left edge keeps the right one at 40, so the width grows from 30 to 40.
    rect.SetXMin(0);
    EXPECT_EQ(rect.width, 40.0f);
    EXPECT_EQ(rect.XMax(), 40.0f);
    rect.SetCenter(Vector2::Zero());
    EXPECT_EQ(rect.Min(), Vector2(-20, -20));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 6), Rect(1, 2, 3, 4));
}

TEST(Rect, ContainsIsHalfOpen)
{
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Contains({0, 0}));
    EXPECT_TRUE(rect.Contains({9.99f, 5}));
    EXPECT_FALSE(rect.Contains({10, 5}));
    EXPECT_FALSE(rect.Contains({5, -0.01f}));
    // A negative size spans 0 to 10 backwards; points inside count once the second argument
    // permits it.
    const Rect inverted(10, 10, -10, -10);
    EXPECT_FALSE(inverted.Contains({5, 5}));
    EXPECT_TRUE(inverted.Contains({5, 5}, true));
}

TEST(Rect, OverlapsNeedsSharedInterior)
{
    const Rect rect(0, 0, 10, 10);
    EXPECT_TRUE(rect.Overlaps(Rect(5, 5, 10, 10)));
    // These share just the edge x = 10, which has no area.
    EXPECT_FALSE(rect.Overlaps(Rect(10, 0, 5, 5)));
    EXPECT_FALSE(rect.Overlaps(Rect(0, 11, 5, 5)));
}

}  // namespace
