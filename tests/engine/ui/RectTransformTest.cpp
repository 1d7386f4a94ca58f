/*
 * Checks the arithmetic that links anchors, pivot, offsets, size and position of a rectangle to
 * its parent. One parameterised test runs a nested layout on several screen sizes and compares
 * world bounds after canvas scaling. The others use parents without a canvas and centred on their
 * origin, so an anchor point is simply a fraction of the parent's size measured from its centre.
 * They mostly change one input, such as the parent's size or the parent itself, and check which
 * values stay and which are recomputed.
 */
#include "engine/ui/RectTransform.h"

#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vector2;
using namespace ui_test;

class RectTransformTest : public testing_support::EngineFixture
{};

// One screen size with the canvas scale it must produce. The expected values follow from a
// reference size of 1920 x 1080: a match of 0 uses the width ratio alone, 1 the height ratio
// alone, and values between blend the two.
struct ScreenCase
{
    Vector2 screen;
    float match;
    float expectedScale;
};

class CanvasLayoutTest : public RectTransformTest, public ::testing::WithParamInterface<ScreenCase>
{};

TEST_P(CanvasLayoutTest, PlacesAnchoredAndStretchedRectsOnTheScaledScreen)
{
    const ScreenCase& c = GetParam();
    engine::SceneObject* canvasObject = MakeCanvas(c.screen, c.match);
    const float scale = c.expectedScale;
    EXPECT_NEAR(canvasObject->GetComponent<engine::Canvas>()->GetScaleFactor(), scale, 1e-4f);
    // The canvas covers the screen in pixels, so lengths given in canvas units below must be
    // multiplied by the scale before they are compared with world bounds.
    ExpectRectNear(WorldBounds(*RectOf(canvasObject)), {0, 0, c.screen.x, c.screen.y});

    // Stretched over the canvas with margins left 10, bottom 20, right 30, top 40.
    RectTransform* panel = MakeRect(canvasObject, "Panel");
    panel->SetAnchors({0, 0}, {1, 1});
    panel->SetOffsetMin({10, 20});
    panel->SetOffsetMax({-30, -40});
    // For 1280 x 720 the scale is 2/3, so the left margin of 10 becomes 6.67 pixels and the right
    // edge lies at 1280 - 20 = 1260.
    ExpectRectNear(WorldBounds(*panel),
                   Rect::MinMaxRect(10 * scale, 20 * scale, c.screen.x - 30 * scale, c.screen.y - 40 * scale));

    // Pinned to the top-right corner 20 units in, 200 x 100.
    RectTransform* button = MakeRect(panel->GetSceneObject(), "Button", {200, 100});
    button->SetAnchors({1, 1}, {1, 1});
    button->SetPivot({1, 1});
    button->SetAnchoredPosition({-20, -20});
    // The button's parent is the panel, so the panel's margin and the button's own distance from
    // the corner add up.
    const float right = c.screen.x - 30 * scale - 20 * scale;
    const float top = c.screen.y - 40 * scale - 20 * scale;
    ExpectRectNear(WorldBounds(*button), Rect::MinMaxRect(right - 200 * scale, top - 100 * scale, right, top));

    // Centred, half the parent's width.
    RectTransform* bar = MakeRect(panel->GetSceneObject(), "Bar", {0, 50});
    // The horizontal anchors span half the parent and the size delta adds 0 to that. Vertically
    // the anchors coincide, so the size delta of 50 is the height itself.
    bar->SetAnchors({0.25f, 0.5f}, {0.75f, 0.5f});
    EXPECT_NEAR(bar->GetRect().width, panel->GetRect().width / 2, 1e-3f);
    EXPECT_NEAR(bar->GetRect().height, 50, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(RectTransform, CanvasLayoutTest,
                         ::testing::Values(ScreenCase{{1920, 1080}, 0.0f, 1.0f},
                                           ScreenCase{{1280, 720}, 0.0f, 2.0f / 3.0f},
                                           ScreenCase{{2340, 1080}, 1.0f, 1.0f},
                                           ScreenCase{{2340, 1080}, 0.0f, 2340.0f / 1920.0f},
                                           // Half way in log space: the geometric mean of the two ratios.
                                           ScreenCase{{3840, 1080}, 0.5f, 1.41421354f}));

TEST_F(RectTransformTest, KeepsAnchoredPositionAndFollowsWhenTheParentResizes)
{
    RectTransform* parent = MakeRect(nullptr, "Parent", {400, 200});
    RectTransform* child = MakeRect(parent->GetSceneObject(), "Child", {50, 50});
    child->SetAnchors({1, 0}, {1, 0});
    child->SetAnchoredPosition({-10, 15});
    // The anchor is the parent's bottom right corner, (200, -100). Adding the anchored position
    // (-10, 15) gives (190, -85).
    EXPECT_EQ(child->GetLocalPosition(), engine::Vector3(190, -85, 0));

    RectTransform* fill = MakeRect(parent->GetSceneObject(), "Fill", {-20, -20});
    fill->SetAnchors({0, 0}, {1, 1});
    // With stretched anchors the size delta is added to the parent's size: 400 - 20 = 380 and 200
    // - 20 = 180.
    EXPECT_EQ(fill->GetRect(), Rect(-190, -90, 380, 180));

    parent->SetSizeDelta({600, 300});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(-10, 15));
    // The corner moved to (300, -150) and the anchored position stayed, so the local position
    // follows to (290, -135).
    EXPECT_EQ(child->GetLocalPosition(), engine::Vector3(290, -135, 0));
    EXPECT_EQ(fill->GetRect(), Rect(-290, -140, 580, 280));
}

TEST_F(RectTransformTest, LocalPositionSetThroughTransformMovesTheAnchoredPosition)
{
    RectTransform* parent = MakeRect(nullptr, "Parent", {400, 200});
    RectTransform* child = MakeRect(parent->GetSceneObject(), "Child");
    child->SetAnchors({0, 0}, {0, 0});
    child->SetLocalPosition({-150, -50, 5});
    // The anchor lies at (-200, -100), so the local point (-150, -50) is 50 units from it on both
    // axes. Depth has no anchor and passes through unchanged.
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(50, 50));
    EXPECT_EQ(child->GetAnchoredPosition3D(), engine::Vector3(50, 50, 5));

    // The position set by hand survives a later resize of the parent as an anchored position.
    child->SetPosition({0, 0, 0});
    parent->SetSizeDelta({800, 400});
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(200, 100));
    // The world origin is (200, 100) away from the old anchor. Once the parent has doubled, the
    // anchor is at (-400, -200), and the same distance from it gives (-200, -100).
    EXPECT_EQ(child->GetLocalPosition(), engine::Vector3(-200, -100, 0));
}

TEST_F(RectTransformTest, ReparentingWithoutWorldPoseKeepsTheAnchoredLayout)
{
    RectTransform* small = MakeRect(nullptr, "Small", {100, 100});
    RectTransform* large = MakeRect(nullptr, "Large", {1000, 1000});
    large->SetLocalPosition({500, 0, 0});
    RectTransform* child = MakeRect(small->GetSceneObject(), "Child", {10, 10});
    child->SetAnchors({1, 1}, {1, 1});
    child->SetAnchoredPosition({-5, -5});

    // Without the world pose, the anchored position is kept and measured from the new parent's
    // corner: 500 - 5 = 495.
    child->SetParent(large, false);
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(-5, -5));
    EXPECT_EQ(child->GetLocalPosition(), engine::Vector3(495, 495, 0));

    child->SetParent(small, true);
    // The large parent stands at x = 500, so the world x is 500 + 495 = 995. Keeping that pose
    // under the small parent, whose corner is at 50, leaves an anchored position of (945, 445).
    EXPECT_EQ(child->GetPosition(), engine::Vector3(995, 495, 0));
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(945, 445));
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAgreeWithSizeAndPosition)
{
    RectTransform* parent = MakeRect(nullptr, "Parent", {400, 300});
    RectTransform* child = MakeRect(parent->GetSceneObject(), "Child");
    child->SetPivot({0.25f, 0.75f});
    child->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    child->SetOffsetMin({-40, -30});
    child->SetOffsetMax({60, 10});
    // The size is the distance between the two offsets: 60 + 40 by 10 + 30. The anchored position
    // is where the pivot falls inside it: -40 + 0.25 * 100 = -15 and -30 + 0.75 * 40 = 0.
    EXPECT_EQ(child->GetSizeDelta(), Vector2(100, 40));
    EXPECT_EQ(child->GetAnchoredPosition(), Vector2(-15, 0));
    EXPECT_EQ(child->GetOffsetMin(), Vector2(-40, -30));

    // Placing by an edge also moves both anchors on that axis to the edge. The parent's top is at
    // 150, so the child runs from 130 down to 80.
    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    EXPECT_EQ(child->GetAnchorMin().y, 1.0f);
    EXPECT_EQ(child->GetAnchorMax().y, 1.0f);
    const auto corners = child->GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[1].y, 150 - 20);
    EXPECT_FLOAT_EQ(corners[0].y, 150 - 70);

    child->SetAnchors({0, 0}, {1, 0});
    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    // The anchors now span the parent's 400 units, so a width of 100 needs a size delta of 100 -
    // 400.
    EXPECT_EQ(child->GetSizeDelta().x, -300.0f);
    EXPECT_EQ(child->GetRect().width, 100.0f);
}

TEST_F(RectTransformTest, PivotMovesTheRectAroundAFixedAnchoredPosition)
{
    RectTransform* rect = MakeRect(nullptr, "Rect", {200, 100});
    rect->SetPivot({0, 1});
    // A pivot in the top left corner makes the rectangle extend right and down from its own
    // origin, while the anchored position does not change.
    EXPECT_EQ(rect->GetRect(), Rect(0, -100, 200, 100));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2(0, 0));
}

}  // namespace
