/*
 * Checks the matrix that ShadowFrustum::Fit builds from a camera view, a light direction, a shadow
 * distance and a map resolution. World points go through that matrix with Clip; Inside then tells
 * whether they land in the map's cube, and one test turns them into texel positions to compare two
 * fits. The views come from MakeCamera, so no scene, window or graphics context is involved.
 */
#include "engine/render/ShadowFrustum.h"

#include "engine/core/Quaternion.h"
#include "engine/core/Vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::CameraView;
using engine::Matrix4x4;
using engine::Vector3;
using engine::Vector4;

constexpr int Resolution = 1024;
constexpr float Distance = 40.0f;
const Vector3 Sun = Vector3(0.3f, -1.0f, 0.5f).Normalized();

CameraView MakeCamera(Vector3 position, engine::Quaternion rotation, bool orthographic = false)
{
    CameraView view;
    view.position = position;
    view.rotation = rotation;
    view.orthographic = orthographic;
    view.fieldOfView = 60.0f;
    view.orthographicSize = 8.0f;
    view.pixelRect = {0, 0, 1280, 720};
    view.farClipPlane = 500.0f;
    return view;
}

// Divides by w, so the result can be compared with the -1 to 1 cube whatever kind of projection
// the matrix holds.
Vector3 Clip(const Matrix4x4& worldToShadow, Vector3 world)
{
    const Vector4 clip = worldToShadow * Vector4(world.x, world.y, world.z, 1.0f);
    return {clip.x / clip.w, clip.y / clip.w, clip.z / clip.w};
}

bool Inside(Vector3 clip) { return std::abs(clip.x) <= 1.0f && std::abs(clip.y) <= 1.0f && std::abs(clip.z) <= 1.0f; }

// Points on the edges of the camera's view at the near plane and at the shadow distance.
std::vector<Vector3> ViewCorners(const CameraView& view)
{
    // The 1280 x 720 used below repeats the pixelRect set in MakeCamera, so the two must change
    // together. Two depths, two sides and two heights give eight corners.
    std::vector<Vector3> corners;
    for (const float depth : {view.nearClipPlane, Distance})
        for (const float sx : {0.0f, 1280.0f})
            for (const float sy : {0.0f, 720.0f})
                corners.push_back(view.ScreenToWorldPoint({sx, sy, depth}));
    return corners;
}

TEST(ShadowFrustumTest, TheViewUpToTheShadowDistanceFallsInTheMap)
{
    const struct
    {
        const char* name;
        CameraView view;
    } cases[] = {
        {"looking ahead", MakeCamera({3, 1.7f, -5}, engine::Quaternion::Euler(10, 40, 0))},
        {"looking down", MakeCamera({0, 20, 0}, engine::Quaternion::Euler(90, 0, 0))},
        {"orthographic", MakeCamera({0, 5, 0}, engine::Quaternion::Euler(30, 0, 0), true)},
    };
    for (const auto& [name, view] : cases) {
        const Matrix4x4 worldToShadow = engine::ShadowFrustum::Fit(view, Sun, Distance, Resolution);
        for (const Vector3 corner : ViewCorners(view))
            EXPECT_TRUE(Inside(Clip(worldToShadow, corner))) << name;
        // 40 * 3 = 120 units ahead. Without this check, a fit that simply covered a huge area
        // would pass the corner checks too.
        const Vector3 farAhead = view.position + view.GetForward() * (Distance * 3.0f);
        EXPECT_FALSE(Inside(Clip(worldToShadow, farAhead))) << name << ": past the shadow distance";
        // A tower between the sun and the view still throws its shadow in.
        const Vector3 towerTop = view.position + view.GetForward() * 5.0f - Sun * 40.0f;
        EXPECT_TRUE(Inside(Clip(worldToShadow, towerTop))) << name << ": caster towards the light";
    }
}

TEST(ShadowFrustumTest, TheMapFollowsTheCameraInWholeTexelsAndKeepsItsScaleAsItTurns)
{
    const Vector3 marker(2.0f, 0.0f, 6.0f);
    // Maps clip -1..1 to 0..1024 texels, so clip 0 is texel 512. Depth is dropped because only the
    // position across the map has to move in whole texels.
    const auto texel = [&](const CameraView& view) {
        const Vector3 clip = Clip(engine::ShadowFrustum::Fit(view, Sun, Distance, Resolution), marker);
        return Vector3((clip.x + 1.0f) * 0.5f * Resolution, (clip.y + 1.0f) * 0.5f * Resolution, 0.0f);
    };
    const CameraView start = MakeCamera({0, 1.7f, 0}, engine::Quaternion::Euler(5, 20, 0));
    const Vector3 before = texel(start);
    for (const Vector3 step : {Vector3(0.013f, 0, 0), Vector3(0.4f, 0.02f, -0.31f), Vector3(-2.7f, 0, 1.9f)}) {
        CameraView moved = start;
        moved.position = start.position + step;
        // The marker stands still in the world, so its shift comes from the fit alone. A
        // fractional shift would make shadow edges crawl while the camera walks.
        const Vector3 shift = texel(moved) - before;
        EXPECT_NEAR(shift.x, std::round(shift.x), 0.02f) << "a walk of " << step.x << ", " << step.z;
        EXPECT_NEAR(shift.y, std::round(shift.y), 0.02f) << "a walk of " << step.x << ", " << step.z;
    }
    CameraView turned = start;
    turned.rotation = engine::Quaternion::Euler(-20, 140, 0);
    EXPECT_FLOAT_EQ(engine::ShadowFrustum::Fit(turned, Sun, Distance, Resolution)(0, 0),
                    engine::ShadowFrustum::Fit(start, Sun, Distance, Resolution)(0, 0))
        << "the texels' size in the world does not change as the camera turns";
}

TEST(ShadowFrustumTest, ALightStraightDownStillMakesAMap)
{
    const CameraView view = MakeCamera({0, 1.7f, 0}, engine::Quaternion::Identity());
    // This light runs parallel to the world's up axis, where a side direction taken from the cross
    // product of the two would have no length.
    const Matrix4x4 worldToShadow = engine::ShadowFrustum::Fit(view, Vector3::Down(), Distance, Resolution);
    for (const Vector3 corner : ViewCorners(view))
        EXPECT_TRUE(Inside(Clip(worldToShadow, corner)));
    const Vector3 low = Clip(worldToShadow, {0, 0, 5}), high = Clip(worldToShadow, {0, 10, 5});
    EXPECT_LT(high.z, low.z) << "nearer the light is nearer in the map";
}

}  // namespace
