/*
 * Checks the camera's conversions between world, viewport, screen and ray, and how the screen's
 * size, a viewport rectangle or a target texture feeds them. Screen points count pixels from the
 * bottom left, viewport points run from 0 to 1, and z holds the depth along the view in world
 * units. The expected numbers follow from the default 60 degree field of view, a near plane at 0.3
 * and a 1920 x 1080 screen. Later tests cover resolution changes, which reach the UI on the next
 * frame, and the choice of the main camera.
 */
#include "engine/render/Camera.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using engine::Camera;
using engine::Quaternion;
using engine::Vector3;

constexpr float Tolerance = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = Tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraTest : public testing_support::EngineFixture
{
protected:
    // Makes a new object for each call, so a test can hold several cameras. Without arguments the
    // camera stands at the origin and looks along +Z.
    Camera* MakeCamera(Vector3 position = Vector3::Zero(), Quaternion rotation = Quaternion::Identity())
    {
        engine::SceneObject* object = engine::SceneObject::Create("Camera");
        object->GetTransform()->SetPositionAndRotation(position, rotation);
        return object->AddComponent<Camera>();
    }
};

// The headless screen is 1920 x 1080; a 60 degree camera sees tan(30) * d up and tan(30) * d * 16/9 across.
struct ProjectionCase
{
    const char* name;
    Vector3 world;
    Vector3 screen;
};

class CameraProjectionTest : public CameraTest, public testing::WithParamInterface<ProjectionCase>
{};

// Half the height seen at depth 10, about 5.77 units: a point this far up lies on the top edge of
// the screen.
const float HalfHeight10 = std::tan(30.0f * engine::Mathf::Deg2Rad) * 10.0f;

// Runs each case both ways. The z of the screen point is what lets the way back find the one world
// point on the line of sight.
TEST_P(CameraProjectionTest, WorldToScreenPointAndBack)
{
    Camera* camera = MakeCamera();
    const ProjectionCase& c = GetParam();
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, 0.01f);
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world);
}

// The edge cases pin the scale of both axes. LeftHalfway is half of the half width, so 960 - 480 =
// 480. Farther keeps the height of TopEdge at twice the depth, which halves its distance from the
// centre: 540 + 270 = 810.
INSTANTIATE_TEST_SUITE_P(
    Camera, CameraProjectionTest,
    testing::Values(ProjectionCase{"Centre", {0, 0, 10}, {960, 540, 10}},
                    ProjectionCase{"TopEdge", {0, HalfHeight10, 10}, {960, 1080, 10}},
                    ProjectionCase{"BottomEdge", {0, -HalfHeight10, 10}, {960, 0, 10}},
                    ProjectionCase{"RightEdge", {HalfHeight10 * 16.0f / 9.0f, 0, 10}, {1920, 540, 10}},
                    ProjectionCase{"LeftHalfway", {-HalfHeight10 * 8.0f / 9.0f, 0, 10}, {480, 540, 10}},
                    ProjectionCase{"Farther", {0, HalfHeight10, 20}, {960, 810, 20}}),
    [](const testing::TestParamInfo<ProjectionCase>& info) { return info.param.name; });

TEST_F(CameraTest, PointsBehindTheCameraHaveNegativeDepth)
{
    Camera* camera = MakeCamera();
    // The sign of z is how a caller tells a point behind the camera from one in front.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, -5}).z, -5.0f, Tolerance);
}

TEST_F(CameraTest, FollowsItsTransform)
{
    // Turned 90 degrees about Y the camera looks along +X, with +Z on its left.
    Camera* camera = MakeCamera({1, 2, 3}, Quaternion::Euler(0, 90, 0));
    // Ten units along +X from the camera at (1, 2, 3) is straight ahead, so it lands on the centre
    // at depth 10.
    ExpectNear(camera->WorldToScreenPoint({11, 2, 3}), {960, 540, 10}, 0.01f);
    EXPECT_LT(camera->WorldToScreenPoint({11, 2, 4}).x, 960.0f);
    ExpectNear(camera->WorldToViewportPoint({11, 2, 3}), {0.5f, 0.5f, 10});
}

TEST_F(CameraTest, ScreenPointToRayStartsOnTheNearPlane)
{
    Camera* camera = MakeCamera({0, 1, 0});
    const engine::Ray centre = camera->ScreenPointToRay({960, 540, 0});
    // The ray starts on the near plane, 0.3 in front of the camera, not at the camera itself,
    // which stands at height 1.
    ExpectNear(centre.origin, {0, 1, 0.3f});
    ExpectNear(centre.direction, Vector3::Forward());

    const engine::Ray top = camera->ScreenPointToRay({960, 1080, 0});
    // The top edge is half of the 60 degree field above the view direction, so the ray rises by 30
    // degrees and has length 1.
    ExpectNear(top.direction,
               Vector3(0, std::sin(30.0f * engine::Mathf::Deg2Rad), std::cos(30.0f * engine::Mathf::Deg2Rad)));
    // Every point of the ray lands back on the same screen point.
    const Vector3 onRay = top.GetPoint(25.0f);
    const Vector3 screen = camera->WorldToScreenPoint(onRay);
    EXPECT_NEAR(screen.x, 960.0f, 0.01f);
    EXPECT_NEAR(screen.y, 1080.0f, 0.01f);
}

TEST_F(CameraTest, ViewportRectMapsScreenPointsIntoItsPart)
{
    Camera* camera = MakeCamera();
    // The rectangle is given in parts of the screen: the right half and the lower half make 960 x
    // 540 pixels starting at x 960. The view's centre is then at 960 + 480 = 1440 and 270.
    // Viewport points stay relative to this part, so straight ahead is still (0.5, 0.5).
    camera->rect = {0.5f, 0.0f, 0.5f, 0.5f};
    EXPECT_EQ(camera->GetPixelRect(), engine::Rect(960, 0, 960, 540));
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {1440, 270, 10}, 0.01f);
    ExpectNear(camera->WorldToViewportPoint({0, 0, 10}), {0.5f, 0.5f, 10});
    ExpectNear(camera->ViewportToScreenPoint({1, 1, 0}), {1920, 540, 0});
    ExpectNear(camera->ViewportPointToRay({0.5f, 0.5f, 0}).direction, Vector3::Forward());
}

TEST_F(CameraTest, TargetTextureDecidesThePixelRect)
{
    Camera* camera = MakeCamera();
    // With a target texture the screen's size no longer counts: pixel size, aspect and the centre
    // at (79, 130) all come from the 158 x 260 texture.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(158, 260, 3);
    EXPECT_EQ(camera->GetPixelWidth(), 158);
    EXPECT_EQ(camera->GetPixelHeight(), 260);
    EXPECT_NEAR(camera->GetAspect(), 158.0f / 260.0f, 1e-6f);
    ExpectNear(camera->WorldToScreenPoint({0, 0, 5}), {79, 130, 5}, 0.01f);
}

TEST_F(CameraTest, OrthographicCameraProjectsWithoutPerspective)
{
    Camera* camera = MakeCamera();
    camera->orthographic = true;
    // The size is half of the visible height, so y = 5 is the top edge at depth 3 and at depth 300
    // alike.
    camera->orthographicSize = 5.0f;
    ExpectNear(camera->WorldToScreenPoint({0, 5, 3}), {960, 1080, 3}, 0.01f);
    ExpectNear(camera->WorldToScreenPoint({0, 5, 300}), {960, 1080, 300}, 0.01f);
    const engine::Ray ray = camera->ScreenPointToRay({0, 0, 0});
    ExpectNear(ray.direction, Vector3::Forward());
    // Without perspective the rays are parallel and differ in their origin. The bottom left pixel
    // starts 5 down and 5 * 16 / 9, about 8.89, to the left.
    ExpectNear(ray.origin, {-5.0f * 16.0f / 9.0f, -5.0f, 0.3f});
}

TEST_F(CameraTest, ScreenResolutionChangesTheProjection)
{
    Camera* camera = MakeCamera();
    engine::Screen::SetResolution(1280, 720, true);
    EXPECT_EQ(engine::Screen::GetWidth(), 1280);
    EXPECT_TRUE(engine::Screen::IsFullScreen());
    ExpectNear(camera->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, 0.01f);

    // A width of zero is refused with an error, and the resolution set before stays.
    engine::Screen::SetResolution(0, 720, false);
    EXPECT_TRUE(log.HasError("resolution"));
    EXPECT_EQ(engine::Screen::GetWidth(), 1280);
}

// A scale follows the window's size; a fixed resolution stays when the window changes.
TEST_F(CameraTest, AResolutionScaleFollowsTheWindowAndAFixedResolutionStays)
{
    MakeCamera();
    engine::UISystem::Get();
    engine::Screen::SetResolutionScale(0.5f, false);
    EXPECT_EQ(engine::Screen::GetWidth(), 960);
    EXPECT_EQ(engine::Screen::GetHeight(), 540);
    // The scale of 0.5 is kept and applied to the new window: 2340 becomes 1170 and 1080 becomes
    // 540. The frame after it lets the UI take up the new size.
    engine::Screen::SetWindowSize(2340, 1080);
    RunFrames(1);
    EXPECT_EQ(engine::Screen::GetWidth(), 1170);
    EXPECT_EQ(engine::Screen::GetHeight(), 540);
    EXPECT_EQ(engine::UISystem::Get().GetScreenSize(), engine::Vector2(1170, 540));
    EXPECT_EQ(engine::Screen::GetWindowWidth(), 2340);

    // Zero, negative and too large scales are each refused and leave the width at 1170.
    for (const float refused : {0.0f, -1.0f, 5.0f}) {
        engine::Screen::SetResolutionScale(refused, false);
        EXPECT_TRUE(log.HasError("resolution scale")) << refused;
        EXPECT_EQ(engine::Screen::GetWidth(), 1170) << refused;
    }
    // A fixed resolution ends the scaling; otherwise the 1280 x 720 window would give 640 x 360.
    engine::Screen::SetResolution(800, 600, false);
    engine::Screen::SetWindowSize(1280, 720);
    EXPECT_EQ(engine::Screen::GetWidth(), 800);
    EXPECT_EQ(engine::Screen::GetHeight(), 600);
}

TEST_F(CameraTest, ScreenChangesReachTheUI)
{
    MakeCamera();
    // A size set by hand survives a frame, since the UI takes the screen's size when that changes
    // and not on each frame.
    engine::UISystem::Get().SetScreenSize({800, 600});
    RunFrames(1);
    EXPECT_EQ(engine::UISystem::Get().GetScreenSize(), engine::Vector2(800, 600)) << "kept until the screen changes";
    engine::Screen::SetResolution(1024, 576, false);
    RunFrames(1);
    EXPECT_EQ(engine::UISystem::Get().GetScreenSize(), engine::Vector2(1024, 576));
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledOneTaggedMainCamera)
{
    EXPECT_EQ(Camera::GetMain(), nullptr);
    // Made first but left without the tag, so being the oldest camera is not enough to become the
    // main one.
    Camera* other = MakeCamera();
    Camera* first = MakeCamera();
    Camera* second = MakeCamera();
    first->GetSceneObject()->SetTag("MainCamera");
    second->GetSceneObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::GetMain(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::GetMain(), second);
    // An inactive object takes its camera out just as a disabled component does. Both are gone
    // from the list of all cameras too, which leaves the untagged one.
    second->GetSceneObject()->SetActive(false);
    EXPECT_EQ(Camera::GetMain(), nullptr);
    EXPECT_EQ(Camera::GetAllCameras(), std::vector<Camera*>{other});
}

}  // namespace
