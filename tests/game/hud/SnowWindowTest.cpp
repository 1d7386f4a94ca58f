/*
 * Renders a small scene through the snow effect in a real window and judges it by the colour of
 * single pixels. The window tests need a display and skip themselves without one. The first test
 * covers that case by running them again under a virtual display and passing on their result.
 */
#include "content/hud/SettingsContent.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Screen.h"
#include "engine/ui/Texture.h"
#include "game/hud/ScreenSpaceSnow.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestWindow.h"
#include "tests/support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Color32;
using engine::Vector3;

// Each skip rules out a case where a second run would be needless or impossible. The filter names
// only the window tests, so the run it starts does not come back to this test.
TEST(XvfbRun, SnowWindowTestsPassOnAVirtualDisplay)
{
    if (testing_support::HasDisplay()) GTEST_SKIP() << "a display is present: the window tests run directly";
    if (testing_support::UnderVirtualDisplay()) GTEST_SKIP() << "already under the virtual display";
    if (!testing_support::OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_EQ(testing_support::RunUnderVirtualDisplay("SnowWindowTest.*"), 0)
        << "run this program with --gtest_filter='SnowWindowTest.*' under xvfb-run";
}

// A grey floor and a red wall standing on it, seen from above and in front, through the snow effect.
class SnowWindowTest : public testing_support::EngineFixture
{
protected:
    // Skipping or failing here keeps the test body from running, so it never draws without an open
    // window. The snow shader is registered before any test adds the effect.
    void SetUp() override
    {
        if (!testing_support::HasDisplay()) GTEST_SKIP() << "no display; XvfbRun runs these under a virtual one";
        ASSERT_TRUE(testing_support::OpenTestWindow(window, GetEngine()));
        content::RegisterSnowShader();
    }

    // The position is the block's centre and the scale its full size. The unlit material brings
    // the colour to the screen without shading, which keeps the pixel limits independent of any
    // light.
    void AddBlock(Vector3 position, Vector3 scale, engine::Color colour)
    {
        engine::SceneObject* block = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        block->GetTransform()->SetPosition(position);
        block->GetTransform()->SetLocalScale(scale);
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetMainColor(colour);
        block->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
    }

    // Projects a world point through the camera and reads the one pixel it lands on. The camera
    // must be set and a frame drawn first, and the point must not be hidden behind something
    // nearer.
    Color32 PixelAt(Vector3 world) const
    {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    }

    engine::RenderWindow window;
    engine::Camera* camera = nullptr;
};

TEST_F(SnowWindowTest, SnowLiesOnWhatFacesUpAndLeavesWallsTheirColour)
{
    engine::SceneObject* object = engine::SceneObject::Create("Main Camera");
    object->SetTag("MainCamera");
    object->GetTransform()->SetPosition({0.0f, 3.0f, -6.0f});
    object->GetTransform()->LookAt(Vector3{0.0f, 0.5f, 2.0f});
    camera = object->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Blue();
    // Centred at y = -0.1 with a height of 0.2, so its top lies at y = 0, where the floor pixel is
    // taken.
    AddBlock({0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f}, engine::Color{0.3f, 0.3f, 0.3f, 1.0f});
    // Spans y from 0 to 2, and its front face is at z = 2 - 0.1 = 1.9, where the wall pixel is
    // taken.
    AddBlock({0.0f, 1.0f, 2.0f}, {3.0f, 2.0f, 0.2f}, engine::Color::Red());
    auto* snow = object->AddComponent<game::ScreenSpaceSnow>();
    // A grain of 85 tripled gives 255, full white, so the limit of 235 leaves a little room below
    // it.
    snow->SnowTexture = std::make_shared<engine::Texture2D>(2, 2, Color32(85, 85, 85, 255));
    snow->BottomThreshold = 0.3f;
    snow->TopThreshold = 0.9f;
    window.PumpEvents(GetEngine());
    RunFrames(1);

    const Color32 floor = PixelAt({-1.5f, 0.0f, -2.0f});
    EXPECT_GE(floor.r, 235);
    EXPECT_GE(floor.b, 235) << "the floor is white with snow (grain x 3)";
    const Color32 wall = PixelAt({0.5f, 1.3f, 1.9f});
    EXPECT_GE(wall.r, 200);
    EXPECT_LE(wall.g, 40) << "the wall faces the camera and stays red";
    // The line from the camera to this point is at about y = 3.65 when it reaches the wall, whose
    // top is at 2, and it keeps rising beyond the floor's edge, so only background lies behind the
    // pixel.
    const Color32 sky = PixelAt({0.0f, 20.0f, 200.0f});
    EXPECT_GE(sky.b, 200);
    EXPECT_LE(sky.r, 40) << "the sky has no ground to hold snow";
}

}  // namespace
