/*
 * Measures the light that reaches a white plane by drawing it into a 16 x 16 texture and reading
 * the red value of one pixel in the middle. The constructor sets up camera, plane and ambient
 * light, AddLight adds a light, and Centre runs a frame and reads the result. Ambient light of 0.2
 * gives 0.2 * 255 = 51, so a reading of 51 means that no light arrives. The tests change one thing
 * about a light and measure again.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/SystemInfo.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Color32;
using engine::Vector3;

// A white lit plane facing a camera that draws into a small texture; the centre pixel shows the light it gets.
// The null renderer lights vertices, so the plane's grid of vertices (one at the centre) is what is sampled.
class LightingTest : public testing_support::EngineFixture
{
protected:
    LightingTest()
    {
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->targetTexture = std::make_shared<engine::RenderTexture>(16, 16, 24);
        quad = engine::CreatePrimitive(engine::PrimitiveType::Plane);
        quad->GetTransform()->SetPosition({0, 0, 3});
        // A plane's face points up, so it is turned to point back along -Z at the camera.
        quad->GetTransform()->SetRotation(engine::Quaternion::FromToRotation(Vector3::Up(), Vector3::Back()));
        quad->GetTransform()->SetLocalScale({0.4f, 1.0f, 0.4f});
        engine::RenderSystem::Get().environment.ambient = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    }

    engine::Light* AddLight(engine::LightType type, Vector3 position, Vector3 forward)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Light");
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetForward(forward);
        auto* light = object->AddComponent<engine::Light>();
        light->type = type;
        return light;
    }

    // Draws a frame before reading, so changes made since the last call are in the result. The
    // pixel is row 8, column 8 of rows 16 wide.
    int Centre()
    {
        RunFrames(1);
        return camera->targetTexture->ReadPixels()[8 * 16 + 8].r;
    }

    engine::Camera* camera = nullptr;
    engine::SceneObject* quad = nullptr;
};

TEST_F(LightingTest, DirectionalLightFacingTheSurfaceLightsItFully)
{
    EXPECT_EQ(Centre(), 51);  // ambient only
    engine::Light* sun = AddLight(engine::LightType::Directional, {}, Vector3::Forward());
    // Ambient and sun add up to 1.2, which is cut off at the full 255.
    EXPECT_EQ(Centre(), 255);
    sun->intensity = 0.5f;
    EXPECT_NEAR(Centre(), 178.5, 1.0);                 // 0.2 + 0.5 of 255
    sun->GetTransform()->SetForward(Vector3::Back());  // lighting the back
    EXPECT_EQ(Centre(), 51);
    sun->GetTransform()->SetForward(Vector3::Forward());
    sun->SetEnabled(false);
    EXPECT_EQ(Centre(), 51);
}

TEST_F(LightingTest, CullingMaskKeepsALightOffOtherLayers)
{
    engine::Light* sun = AddLight(engine::LightType::Directional, {}, Vector3::Forward());
    quad->SetLayer(9);
    // Clears the bit of layer 9 alone: the light still reaches the other layers, but not the
    // plane, which was moved to 9.
    sun->cullingMask = ~(1 << 9);
    EXPECT_EQ(Centre(), 51);
    sun->cullingMask = 1 << 9;
    EXPECT_EQ(Centre(), 255);
}

TEST_F(LightingTest, BrightestDirectionalLightWins)
{
    engine::Light* dim = AddLight(engine::LightType::Directional, {}, Vector3::Forward());
    dim->intensity = 0.3f;
    engine::Light* bright = AddLight(engine::LightType::Directional, {}, Vector3::Back());
    bright->intensity = 0.9f;
    // The dim light faces the plane and would add 0.3 if it counted. The reading stays at ambient,
    // so one directional light is chosen by brightness before its direction matters.
    EXPECT_EQ(Centre(), 51) << "the brighter light faces away";
}

TEST_F(LightingTest, PointLightsFadeWithDistanceAndFollowTheQualityLevel)
{
    engine::Light* lamp = AddLight(engine::LightType::Point, {0, 0, 1}, Vector3::Forward());
    lamp->range = 4.0f;
    const int near = Centre();
    // The lamp is 2 units from the plane with a range of 4, so it gives 0.25, and 0.45 * 255 is
    // about 115.
    EXPECT_NEAR(near, 115, 2);  // 0.2 + (1 - 2/4)^2
    // Now 3 units away: (1 - 3/4)^2 is about 0.06, so the plane gets darker but stays above
    // ambient.
    lamp->GetTransform()->SetPosition({0, 0, 0});
    const int farther = Centre();
    EXPECT_LT(farther, near);
    EXPECT_GT(farther, 51);

    engine::QualitySettings::SetQualityLevel(0);  // no pixel lights
    EXPECT_EQ(Centre(), 51);
}

TEST_F(LightingTest, QualityLevelsClampWithAnError)
{
    engine::QualitySettings::SetQualityLevel(6);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6);
    EXPECT_EQ(engine::QualitySettings::GetLevelName(6), "Ultra");
    // A level past the last one is logged and ends at 6, the highest.
    engine::QualitySettings::SetQualityLevel(9);
    EXPECT_TRUE(log.HasError("Quality level 9"));
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 6);
    engine::QualitySettings::SetVSyncCount(0);
    engine::QualitySettings::SetMasterTextureLimit(2);
    EXPECT_EQ(engine::QualitySettings::GetVSyncCount(), 0);
    EXPECT_EQ(engine::QualitySettings::GetMasterTextureLimit(), 2);
    EXPECT_EQ(engine::SystemInfo::GetGraphicsDeviceName(), "Null Device");
}

}  // namespace
