/*
 * Draws small scenes through the GL backend into a 320 x 180 window and checks single pixels of
 * the result. A test builds its objects with the fixture's helpers, calls Frame to pump events and
 * run one engine frame, projects a world point to the screen with the camera and compares the
 * colour read back there. Settings changed between frames show up only after another Frame, so the
 * order of change, frame and read matters throughout. Where no display exists, a separate test
 * starts the same window tests in a child process under a virtual one.
 */
#include "engine/render/RenderWindow.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/MaterialImageEffect.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Shader.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Light.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/MaskScene.h"
#include "tests/engine/render/SkinnedQuadScene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/TestWindow.h"
#include "tests/support/VirtualDisplay.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using engine::Color32;
using engine::Vector2;
using engine::Vector3;
using testing_support::HasDisplay;
using testing_support::OnPath;

// Without a display, the window tests run again in a child process under a virtual X server with Mesa's software
// GL; with one, they run directly and this test has nothing to do.
TEST(XvfbRun, WindowTestsPassOnAVirtualDisplay)
{
    // The checks run from cheapest outcome to last resort. The second one stops a child whose
    // virtual display did not come up from starting a further child, and the filter below names
    // WindowTest alone, so the child does not select this test.
    if (HasDisplay()) GTEST_SKIP() << "a display is present: the window tests run directly";
    if (testing_support::UnderVirtualDisplay()) GTEST_SKIP() << "already under the virtual display";
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_EQ(testing_support::RunUnderVirtualDisplay("WindowTest.*"), 0)
        << "run this program with --gtest_filter='WindowTest.*' under xvfb-run";
}

// A 320 x 180 frame: blue background, a red unlit cube on the left, a lit white sphere on the right, a burst of
// additive yellow particles above, and an overlay canvas with a green image, a half-filled yellow bar and text
// in Chinese, Russian and Arabic.
class WindowTest : public testing_support::EngineFixture
{
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can rely
    // on an open window.
    void SetUp() override
    {
        if (!HasDisplay()) GTEST_SKIP() << "no display; XvfbRun runs these under a virtual one";
        ASSERT_TRUE(testing_support::OpenTestWindow(window, GetEngine()));
    }

    // The camera stays at the origin looking along +z, which is why scenes sit at positive z. Blue
    // means that nothing was drawn at a pixel. The fixture's camera field is not set here; callers
    // assign the result themselves, since ScreenPixel and the tests' own lambdas project through
    // that field.
    engine::Camera* MakeCamera()
    {
        auto* camera = engine::SceneObject::Create("Main Camera")->AddComponent<engine::Camera>();
        camera->GetSceneObject()->SetTag("MainCamera");
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color::Blue();
        return camera;
    }

    // Each object gets a material of its own, so a test can later change it through
    // GetSharedMaterial without recolouring other objects.
    engine::SceneObject* AddPrimitive(engine::PrimitiveType type, Vector3 position, const char* shader,
                                      engine::Color color)
    {
        engine::SceneObject* object = engine::CreatePrimitive(type);
        object->GetTransform()->SetPosition(position);
        auto material = std::make_shared<engine::Material>(shader);
        material->SetMainColor(color);
        object->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        return object;
    }

    // The position counts from the middle of the canvas with y upwards. On the 320 x 180 screen,
    // (-120, -50) puts the centre at pixel (160 - 120, 90 - 50) = (40, 40).
    engine::RectTransform* AddRect(engine::SceneObject* canvas, Vector2 position, Vector2 size)
    {
        engine::SceneObject* object = engine::SceneObject::Create("UI");
        auto* rect = object->AddComponent<engine::RectTransform>();
        rect->SetParent(canvas->GetTransform(), false);
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(position);
        return rect;
    }

    void BuildScene()
    {
        camera = MakeCamera();
        AddPrimitive(engine::PrimitiveType::Cube, {-1.2f, 0.0f, 5.0f}, "Unlit/Color", engine::Color::Red());
        AddPrimitive(engine::PrimitiveType::Sphere, {1.2f, 0.0f, 5.0f}, "Standard", engine::Color::White());
        engine::SceneObject* sun = engine::SceneObject::Create("Directional Light");
        sun->AddComponent<engine::Light>();
        sun->GetTransform()->SetForward({0.0f, -0.3f, 1.0f});  // shining from behind the camera

        engine::SceneObject* sparks = engine::SceneObject::Create("Sparks");
        sparks->GetTransform()->SetPosition({0.0f, 1.0f, 5.0f});
        auto* particles = sparks->AddComponent<engine::ParticleSystem>();
        // Without speed, and with a tiny shape radius, the particles pile up in one spot, where
        // their additive colours saturate. The long lifetime keeps them there for the frames that
        // follow.
        particles->main.startSpeed = 0.0f;
        particles->main.startLifetime = 10.0f;
        particles->main.startSize = 0.6f;
        particles->main.startColor = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
        particles->emission.rateOverTime = 0.0f;
        particles->emission.bursts = {engine::ParticleBurst{0.0f, 20, 20}};
        particles->shape.radius = 0.05f;

        engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
        canvas->AddComponent<engine::RectTransform>();
        canvas->AddComponent<engine::Canvas>();
        AddRect(canvas, {-120, -50}, {40, 40})->GetSceneObject()->AddComponent<engine::Image>()->color =
            engine::Color::Green();
        // The bar spans x 210 to 310 around y 20. Half filled, it is yellow from 210 to 260 and
        // leaves the background showing from 260 to 310.
        auto* bar = AddRect(canvas, {100, -70}, {100, 20})->GetSceneObject()->AddComponent<engine::Image>();
        bar->color = engine::Color(1.0f, 1.0f, 0.0f, 1.0f);
        bar->type = engine::Image::Type::Filled;
        bar->fillMethod = engine::Image::FillMethod::Horizontal;
        bar->fillAmount = 0.5f;
        // Centred at y 90 + 65 = 155 and 40 high, so the text lies between rows 135 and 175, the
        // strip that the screenshot test scans.
        auto* text = AddRect(canvas, {0, 65}, {320, 40})->GetSceneObject()->AddComponent<engine::Text>();
        text->text = "中文 Русский العربية";
        text->fontSize = 22;
        text->alignment = engine::Text::TextAnchor::MiddleCenter;
    }

    // Events are pumped first, so a resize or other window event is known to the engine before the
    // frame is run.
    void Frame()
    {
        window.PumpEvents(GetEngine());
        RunFrames(1);
    }

    // Assumes that the shot has the same size as the camera's screen and that its rows count from
    // the bottom, as the projected point does. The fraction is cut off to find the pixel holding
    // the point.
    Color32 ScreenPixel(const engine::Texture2D& shot, Vector3 world)
    {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return shot.GetPixel(int(screen.x), int(screen.y));
    }

    engine::RenderWindow window;
    // Null until a test assigns it, which must happen before ScreenPixel is used.
    engine::Camera* camera = nullptr;
};

// Close to within a few steps of 255, as software GL rounds.
MATCHER_P(NearColor, expected, "")
{
    // Compares red, green and blue within 12 steps and ignores alpha. An expected 76 thus accepts
    // 64 to 88.
    const auto close = [](int a, int b) { return std::abs(a - b) <= 12; };
    return close(arg.r, expected.r) && close(arg.g, expected.g) && close(arg.b, expected.b);
}

TEST_F(WindowTest, ScreenshotShowsTheSceneAndTheCanvas)
{
    BuildScene();
    Frame();
    Frame();
    const auto path = DataDir() / "shot.png";
    ASSERT_TRUE(window.SaveScreenshot(path));
    window.Present();
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->GetWidth(), 320);
    ASSERT_EQ(shot->GetHeight(), 180);

    EXPECT_THAT(shot->GetPixel(2, 2), NearColor(Color32(0, 0, 255, 255))) << "background";
    // Depth 4.5 is the middle of the near face of a unit cube centred at 5; the sphere below, with
    // radius 0.5, has its nearest point at the same depth.
    EXPECT_THAT(ScreenPixel(*shot, {-1.2f, 0.0f, 4.5f}), NearColor(Color32(255, 0, 0, 255))) << "unlit cube";
    const Color32 sphere = ScreenPixel(*shot, {1.2f, 0.0f, 4.5f});
    EXPECT_GT(sphere.r, 120) << "lit sphere";
    EXPECT_EQ(sphere.r, sphere.b) << "white light on a white sphere stays grey";
    // Yellow adds red and green, both of which are zero in the blue background, so high values in
    // them can come only from the particles.
    const Color32 spark = ScreenPixel(*shot, {0.0f, 1.0f, 5.0f});
    EXPECT_GT(spark.r, 200) << "additive particles over blue";
    EXPECT_GT(spark.g, 200);

    EXPECT_THAT(shot->GetPixel(40, 40), NearColor(Color32(0, 255, 0, 255))) << "image";
    EXPECT_THAT(shot->GetPixel(230, 20), NearColor(Color32(255, 255, 0, 255))) << "filled half of the bar";
    EXPECT_THAT(shot->GetPixel(290, 20), NearColor(Color32(0, 0, 255, 255))) << "empty half of the bar";
    // The blue background has no red, so a pixel with strong red in this strip belongs to a glyph.
    // The sparks do not disturb the count: at about 31 pixels a unit they end near row 132.
    int textPixels = 0;
    for (int y = 135; y < 175; ++y)
        for (int x = 0; x < 320; ++x)
            if (shot->GetPixel(x, y).r > 128) ++textPixels;
    EXPECT_GT(textPixels, 100) << "text";
    EXPECT_GT(engine::RenderSystem::Get().GetLastStats().drawCalls, 4);
}

TEST_F(WindowTest, RenderTextureReadBackMatchesTheNullRenderer)
{
    camera = MakeCamera();
    // With a target texture, the camera draws into these 64 x 32 pixels and takes its aspect ratio
    // from them rather than from the window.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(64, 32, 24);
    // The quad spans y 0 to 3 at depth 5, where the view reaches about 2.9 units up, and is wider
    // than the view. The upper half of the picture is therefore red and the lower half blue.
    AddPrimitive(engine::PrimitiveType::Quad, {0, 1.5f, 5}, "Unlit/Color", engine::Color::Red())
        ->GetTransform()
        ->SetLocalScale({20, 3, 1});
    Frame();
    const std::vector<Color32> pixels = camera->targetTexture->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    // Pixels are indexed as row * width + column, with row 0 at the bottom. Row 2 has to be
    // background and row 30 quad, so a picture read back upside down would fail both checks.
    EXPECT_THAT(pixels[2 * 64 + 32], NearColor(Color32(0, 0, 255, 255)));
    EXPECT_THAT(pixels[30 * 64 + 5], NearColor(Color32(255, 0, 0, 255)));
}

// The GL copy of a skinned mesh follows its bone from frame to frame.
TEST_F(WindowTest, ASkinnedMeshFollowsItsBoneFromFrameToFrame)
{
    camera = MakeCamera();
    camera->targetTexture = std::make_shared<engine::RenderTexture>(64, 32, 24);
    // At depth 2, one unit covers about 13.9 of the 64 columns. The quad first spans roughly
    // columns 25 to 39, and moving the bone by 1.5 shifts its centre by about 21 columns to 53.
    engine::Transform* bone = render_test::BuildSkinnedQuad({0, 0, 2}, engine::Color::Red());
    Frame();
    EXPECT_THAT(camera->targetTexture->ReadPixels()[16 * 64 + 32], NearColor(Color32(255, 0, 0, 255)));
    bone->SetLocalPosition({1.5f, 0, 0});
    // A second frame is needed for the moved bone to reach the picture. If the vertices uploaded
    // for the first frame were reused, the middle would stay red.
    Frame();
    const std::vector<Color32> pixels = camera->targetTexture->ReadPixels();
    EXPECT_THAT(pixels[16 * 64 + 32], NearColor(Color32(0, 0, 255, 255))) << "gone from the middle";
    EXPECT_THAT(pixels[16 * 64 + 53], NearColor(Color32(255, 0, 0, 255))) << "drawn where the bone took it";
}

TEST_F(WindowTest, XRayShowsThroughWallsAndTheTattooLayerCoversTheGun)
{
    camera = MakeCamera();
    // The line of sight to the enemy at (-1.5, 0, 7) crosses depth 4 at x of about -0.86, and the
    // wall spans -2.5 to -0.5 there. The enemy's centre is thus fully behind the wall.
    AddPrimitive(engine::PrimitiveType::Quad, {-1.5f, 0, 4}, "Unlit/Color", engine::Color::Gray())
        ->GetTransform()
        ->SetLocalScale({2, 2, 1});
    engine::SceneObject* enemy =
        AddPrimitive(engine::PrimitiveType::Sphere, {-1.5f, 0, 7}, "Custom/GreenColor XRay", engine::Color::White());
    enemy->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetColor("_XRayColor", engine::Color::Magenta());

    engine::SceneObject* gun =
        AddPrimitive(engine::PrimitiveType::Quad, {1.5f, 0, 4}, "Tattoo", engine::Color::White());
    const auto material = gun->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
    // The gun's main colour is white, so a red pixel shows that the _ceng2 texture was laid over
    // it.
    material->SetTexture("_ceng2", std::make_shared<engine::Texture2D>(2, 2, Color32(255, 0, 0, 255)));
    engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();

    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // Points are projected after the frame and read straight from the screen; a null target in
    // ReadPixels stands for the window's own picture. The one-pixel rectangle yields a single
    // colour, hence the index 0.
    const Vector3 hidden = camera->WorldToScreenPoint({-1.5f, 0, 7});
    const Vector3 tattoo = camera->WorldToScreenPoint({1.5f, 0, 4});
    EXPECT_THAT(backend.ReadPixels(nullptr, {int(hidden.x), int(hidden.y), 1, 1})[0],
                NearColor(Color32(255, 0, 255, 255)));
    EXPECT_THAT(backend.ReadPixels(nullptr, {int(tattoo.x), int(tattoo.y), 1, 1})[0],
                NearColor(Color32(255, 0, 0, 255)));
}

TEST_F(WindowTest, ATattooSampleShowsItsTattooAsBrightAsSetAndShinesAtItsHighlight)
{
    camera = MakeCamera();
    // With no ambient light, the colours depend on the sun, the texture and the two material
    // settings alone, which makes the exact values below predictable.
    engine::RenderSystem::Get().environment.ambient = engine::Color::Black();
    engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();  // shining along the view
    // Adds a ball of radius 0.5 at depth 4 with the given settings. The grey main colour has to
    // vanish under the opaque green texture, so it would show up in red and blue if it leaked
    // through.
    const auto sample = [&](float x, float brightness, float shine) {
        engine::SceneObject* ball =
            AddPrimitive(engine::PrimitiveType::Sphere, {x, 0, 4}, "Tattoo", engine::Color::Gray());
        const auto material = ball->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
        material->SetTexture("_tietu", std::make_shared<engine::Texture2D>(2, 2, Color32(0, 200, 0, 255)));
        material->SetFloat("_tietuliangdu", brightness);
        material->SetFloat("_gaoguangdu", shine);
    };
    sample(-1.2f, 1.0f, 0.0f);
    sample(0.0f, 1.0f, 0.3f);  // on the view's axis: its highlight faces the eye
    sample(1.2f, 0.5f, 0.0f);
    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // Reads the ball's nearest point, at depth 4 - 0.5 = 3.5, where the surface faces both the sun
    // and the viewing direction.
    const auto facing = [&](float x) {
        const Vector3 screen = camera->WorldToScreenPoint({x, 0, 3.5f});
        return backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    EXPECT_THAT(facing(-1.2f), NearColor(Color32(0, 200, 0, 255)));
    // A shine of 0.3 adds 0.3 * 255, about 76, to each channel. Red and blue rise from 0 to 76,
    // while green would reach 276 and stops at 255.
    EXPECT_THAT(facing(0.0f), NearColor(Color32(76, 255, 76, 255))) << "the highlight added";
    EXPECT_THAT(facing(1.2f), NearColor(Color32(0, 100, 0, 255))) << "half as bright";
}

TEST_F(WindowTest, NightVisionXRayGlowsThroughWallsAndOutlinesWhatItSees)
{
    camera = MakeCamera();
    // Stands before the left enemy only. The right one, at x 1.5, is seen against the plain
    // background, where its outline can be measured.
    AddPrimitive(engine::PrimitiveType::Quad, {-1.5f, 0, 4}, "Unlit/Color", engine::Color::Gray())
        ->GetTransform()
        ->SetLocalScale({2, 2, 1});
    // The battle's night-vision settings: a colour with no alpha, a glow bias and an outline width.
    const auto nightVision = [&](Vector3 at, float outline) {
        engine::SceneObject* enemy =
            AddPrimitive(engine::PrimitiveType::Sphere, at, "Custom/GreenColor XRay", engine::Color::White());
        const auto material = enemy->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
        // Alpha is zero on purpose in this case: the glow has to appear even though the colour
        // would be invisible under ordinary alpha blending.
        material->SetColor("_XRayColor", {123.0f / 255.0f, 1.0f, 0.0f, 0.0f});
        material->SetFloat("_XRayBias", 2.96f);
        material->SetFloat("_ASOutlineWidth", outline);
    };
    nightVision({-1.5f, 0, 7}, 0.0f);
    nightVision({1.5f, 0, 7}, 0.3f);
    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    const auto pixel = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    // Adding the colour to the mid-grey wall gives red 123 + 128 = 251, green capped at 255 and
    // blue 0 + 128, which is within the tolerance of the expected colour.
    EXPECT_THAT(pixel({-1.5f, 0, 7}), NearColor(Color32(255, 255, 128, 255))) << "the glow added over the grey wall";
    // The sphere's radius is 0.5 and the outline adds 0.3, so the ring lies between 0.5 and 0.8
    // from the centre. The offset 0.65 falls in its middle and 1.0 clearly outside it.
    EXPECT_THAT(pixel({1.5f + 0.65f, 0, 7}), NearColor(Color32(123, 255, 0, 255))) << "the outline ring";
    EXPECT_THAT(pixel({1.5f + 1.0f, 0, 7}), NearColor(Color32(0, 0, 255, 255))) << "background past the ring";
}

TEST_F(WindowTest, AnIceNormalMapTurnsTheLightAwayFromTheSurface)
{
    camera = MakeCamera();
    engine::RenderSystem::Get().environment.ambient = engine::Color::Black();
    // An intensity below 1 keeps the directly lit quad under full white, so the comparison with
    // the tilted one is not distorted by clipping.
    engine::SceneObject::Create("Sun")->AddComponent<engine::Light>()->intensity = 0.8f;  // shining along the view
    const auto ice = [&](float x, std::optional<Color32> normal) {
        engine::SceneObject* body =
            AddPrimitive(engine::PrimitiveType::Quad, {x, 0, 4}, "RimLight", engine::Color::White());
        const auto material = body->GetComponent<engine::MeshRenderer>()->GetSharedMaterial();
        // A black rim colour removes the rim's contribution, leaving just the light that the
        // normal map is meant to change.
        material->SetColor("_RimColor", engine::Color::Black());
        if (normal) material->SetTexture("_BumpMap", std::make_shared<engine::Texture2D>(2, 2, *normal));
    };
    ice(-1.2f, std::nullopt);
    ice(0.0f, Color32(128, 128, 255, 255));  // a flat map: the surface's own normal
    // A channel value c decodes to c / 255 * 2 - 1, so 218 gives about 0.71 and 128 about 0. The
    // normal is (0.71, 0, 0.71), halfway between the surface's own normal and its side.
    ice(1.2f, Color32(218, 128, 218, 255));  // tilted 45 degrees
    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    const auto red = [&](float x) {
        const Vector3 screen = camera->WorldToScreenPoint({x, 0, 4});
        return int(backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0].r);
    };
    // The quad without a map is the yardstick. The flat map must match it, and the tilted one must
    // fall to the cosine of 45 degrees, about 0.71 of it.
    const int plain = red(-1.2f);
    EXPECT_NEAR(red(0.0f), plain, 8);
    EXPECT_NEAR(red(1.2f), plain * 0.71f, 16) << "lit at 45 degrees";
}

TEST_F(WindowTest, GameImageEffectsReadTheSceneDepth)
{
    // Writes the scene's linear depth divided by _Range as grey. The effect is registered under
    // its name before a material is made from that name.
    engine::Shader::RegisterImageEffect("Test/DepthTenths", R"(
uniform float _Range;
void main() { fragColor = vec4(vec3(LinearDepth(vUV) / _Range), 1.0); }
)");
    camera = MakeCamera();
    // The far plane is ten times _Range away, so a depth mistakenly scaled by the far plane would
    // give a much darker grey than the one expected.
    camera->farClipPlane = 100.0f;
    AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Color", engine::Color::White())
        ->GetTransform()
        ->SetLocalScale({3, 3, 1});
    auto* effect = camera->GetSceneObject()->AddComponent<engine::MaterialImageEffect>();
    effect->material = std::make_shared<engine::Material>("Test/DepthTenths");
    effect->material->SetFloat("_Range", 10.0f);
    Frame();
    // The middle of the screen shows the quad at depth 5. 5 / 10 = 0.5, which is a grey of about
    // 128.
    const Color32 centre = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 90, 1, 1})[0];
    EXPECT_NEAR(centre.r, 128, 3) << "5 of 10 units away";
}

TEST_F(WindowTest, GameImageEffectsSampleTheTexturesOfTheirMaterial)
{
    // The effect replaces the whole picture by its _Overlay texture, so the pixel shows what the
    // sampler returned and nothing of the scene.
    engine::Shader::RegisterImageEffect("Test/Overlay", R"(
uniform sampler2D _Overlay;
void main() { fragColor = vec4(texture(_Overlay, vUV).rgb, 1.0); }
)");
    camera = MakeCamera();
    auto* effect = camera->GetSceneObject()->AddComponent<engine::MaterialImageEffect>();
    effect->material = std::make_shared<engine::Material>("Test/Overlay");
    // Drawn once before the texture is set, to see what a sampler without a texture returns. White
    // differs from the blue background, so the check also proves that the effect ran.
    Frame();
    const auto centre = [] { return engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 90, 1, 1})[0]; };
    EXPECT_THAT(centre(), NearColor(Color32(255, 255, 255, 255))) << "an unset texture reads white";
    effect->material->SetTexture("_Overlay", std::make_shared<engine::Texture2D>(2, 2, Color32(0, 255, 0, 255)));
    Frame();
    EXPECT_THAT(centre(), NearColor(Color32(0, 255, 0, 255)));
}

TEST_F(WindowTest, MasksCutTheirChildrenAndUndoTheirStencil)
{
    camera = MakeCamera();
    render_test::BuildOverlappingMasks();
    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // The probes walk along row 27 from the left mask through the overlap to the right mask and
    // out. Stencil values left behind by one mask would let children show at the wrong probe.
    const auto pixel = [&](int x, int y) { return backend.ReadPixels(nullptr, {x, y, 1, 1})[0]; };
    EXPECT_THAT(pixel(36, 27), NearColor(Color32(255, 0, 0, 255))) << "left mask only";
    EXPECT_THAT(pixel(48, 27), NearColor(Color32(0, 255, 0, 255))) << "both masks";
    EXPECT_THAT(pixel(58, 27), NearColor(Color32(0, 255, 0, 255))) << "right mask only";
    EXPECT_THAT(pixel(75, 27), NearColor(Color32(0, 0, 255, 255))) << "outside the masks";
}

TEST_F(WindowTest, FogAndPointLightsShadeLitSurfaces)
{
    camera = MakeCamera();
    engine::SceneObject* wall =
        AddPrimitive(engine::PrimitiveType::Plane, {0, 0, 6}, "Standard", engine::Color::White());
    // A plane faces up by default; turning up to back makes it a wall facing the camera.
    wall->GetTransform()->SetRotation(engine::Quaternion::FromToRotation(Vector3::Up(), Vector3::Back()));
    engine::SceneObject* lamp = engine::SceneObject::Create("Lamp");
    lamp->GetTransform()->SetPosition({-2, 0, 5});
    auto* light = lamp->AddComponent<engine::Light>();
    light->type = engine::LightType::Point;
    light->color = engine::Color::Red();
    // The lamp is one unit from the wall. The far point (2, 0, 6) is about 4.1 units from it,
    // beyond the range of 3, so no red light should arrive there.
    light->range = 3.0f;
    auto& environment = engine::RenderSystem::Get().environment;
    // Ambient 0.1 alone gives about 26 of 255 on the white wall. The limits of 40 below leave room
    // for that and nothing more.
    environment.ambient = engine::Color(0.1f, 0.1f, 0.1f, 1.0f);
    Frame();
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // Projects and reads without drawing, so it reports the most recent frame. Both colours below
    // come from the same one.
    const auto at = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    const Color32 nearLamp = at({-2, 0, 6}), farFromLamp = at({2, 0, 6});
    EXPECT_GT(nearLamp.r, 120);
    EXPECT_LT(nearLamp.g, 40);
    EXPECT_LT(farFromLamp.r, 40);

    // Fog is switched on only after the lighting has been checked, since it hides the wall's own
    // colour completely.
    environment.fog = true;
    environment.fogMode = engine::FogMode::Linear;
    environment.fogColor = engine::Color::Green();
    environment.fogStart = 1.0f;
    environment.fogEnd = 5.0f;  // the wall is past the end: all fog
    Frame();
    EXPECT_THAT(at({2, 0, 6}), NearColor(Color32(0, 255, 0, 255)));
}

// A white floor under a sun shining almost straight down, a cube hovering over its left half.
TEST_F(WindowTest, ShadowsFallWhereCastersHideTheSun)
{
    camera = MakeCamera();
    camera->GetTransform()->SetPositionAndRotation({0, 4, -2}, engine::Quaternion::Euler(45, 0, 0));
    engine::RenderSystem::Get().environment.ambient = engine::Color(0.2f, 0.2f, 0.2f, 1.0f);
    engine::SceneObject* floor =
        AddPrimitive(engine::PrimitiveType::Plane, {0, 0, 3}, "Standard", engine::Color::White());
    engine::SceneObject* cube =
        AddPrimitive(engine::PrimitiveType::Cube, {-1.5f, 1.5f, 3}, "Standard", engine::Color::White());
    engine::SceneObject* sunObject = engine::SceneObject::Create("Sun");
    // The slight lean moves a shadow by 0.05 units for each unit of height. The hovering cube,
    // centred at 1.5, therefore throws its shadow about 0.075 further along z, which the sample
    // point under it allows for.
    sunObject->GetTransform()->SetForward({0.0f, -1.0f, 0.05f});
    auto* sun = sunObject->AddComponent<engine::Light>();
    sun->shadows = engine::LightShadows::Soft;
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // Runs a frame before each read, so a setting changed just before the call is already in
    // effect.
    const auto red = [&](Vector3 world) {
        Frame();
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return int(backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0].r);
    };
    const Vector3 underCube(-1.5f, 0, 3.05f), openFloor(1.5f, 0, 3), cubeTop(-1.5f, 2.0f, 3);
    // Ambient light of 0.2 gives about 51 on a white floor, so a value under 70 means that the sun
    // contributes next to nothing.
    EXPECT_LT(red(underCube), 70) << "ambient only in the shadow";
    EXPECT_GT(red(openFloor), 230) << "the open floor is not shadowed";
    EXPECT_GT(red(cubeTop), 230) << "the caster's lit top does not shadow itself";

    // From here on, one way of removing the shadow is tried at a time. Each step puts back what
    // the step before switched off, so a bright floor can be credited to a single setting.
    cube->GetComponent<engine::MeshRenderer>()->receiveShadows = false;
    floor->GetComponent<engine::MeshRenderer>()->receiveShadows = false;
    EXPECT_GT(red(underCube), 230) << "a floor that receives no shadows";
    floor->GetComponent<engine::MeshRenderer>()->receiveShadows = true;
    cube->GetComponent<engine::MeshRenderer>()->castShadows = false;
    EXPECT_GT(red(underCube), 230) << "a cube that casts none";
    cube->GetComponent<engine::MeshRenderer>()->castShadows = true;
    // The cube casts again and the floor receives again, which leaves the light's own setting as
    // the only reason for a missing shadow.
    sun->shadows = engine::LightShadows::None;
    EXPECT_GT(red(underCube), 230) << "a sun without shadows";
}

// A red square turned 45 degrees over blue: multisampling blends its slanted edges.
TEST_F(WindowTest, MultisamplingBlendsEdgesAtTheHigherQualityLevels)
{
    camera = MakeCamera();
    AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Color", engine::Color::Red())
        ->GetTransform()
        ->SetRotation(engine::Quaternion::Euler(0, 0, 45));
    // Red is 255 on the square and 0 on the background, so values between 40 and 215 occur only
    // where a pixel mixes the two along an edge.
    const auto blendedPixels = [&] {
        Frame();
        int blended = 0;
        for (const Color32 pixel : engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {0, 0, 320, 180}))
            if (pixel.r > 40 && pixel.r < 215) ++blended;
        return blended;
    };
    // At level 0 a pixel takes one colour or the other, so not a single blended pixel is allowed.
    engine::QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(blendedPixels(), 0);
    engine::QualitySettings::SetQualityLevel(6);
    EXPECT_GT(blendedPixels(), 40);
}

// An icon camera drawing into a texture: the floor under the hovering cube lies in its shadow, and at the higher
// levels the slanted edge of a red quad is blended, resolved into the texture.
TEST_F(WindowTest, RenderTextureCamerasDrawShadowsAndMultisample)
{
    camera = MakeCamera();
    // The width of 160 is used again below to index the pixels that are read back, so the two have
    // to agree.
    camera->targetTexture = std::make_shared<engine::RenderTexture>(160, 90, 24);
    camera->GetTransform()->SetPositionAndRotation({0, 4, -2}, engine::Quaternion::Euler(45, 0, 0));
    AddPrimitive(engine::PrimitiveType::Plane, {0, 0, 3}, "Standard", engine::Color::White());
    AddPrimitive(engine::PrimitiveType::Cube, {-1.5f, 1.5f, 3}, "Standard", engine::Color::White());
    // The quad hangs over the right half of the floor, away from the cube's shadow, and is turned
    // so that its edges cross the pixel grid at a slant.
    AddPrimitive(engine::PrimitiveType::Quad, {1.5f, 1.0f, 3}, "Unlit/Color", engine::Color::Red())
        ->GetTransform()
        ->SetRotation(engine::Quaternion::Euler(45, 0, 45));
    engine::SceneObject* sunObject = engine::SceneObject::Create("Sun");
    sunObject->GetTransform()->SetForward({0.0f, -1.0f, 0.05f});
    sunObject->AddComponent<engine::Light>()->shadows = engine::LightShadows::Soft;
    // Draws at the given quality level and returns two measurements of the same picture: the green
    // value under the cube and the number of blended edge pixels.
    const auto look = [&](int level) {
        engine::QualitySettings::SetQualityLevel(level);
        Frame();
        const std::vector<Color32> pixels = camera->targetTexture->ReadPixels();
        const Vector3 shade = camera->WorldToScreenPoint({-1.5f, 0, 3.05f});
        const int underCube = pixels[std::size_t(int(shade.y) * 160 + int(shade.x))].g;
        // Red has to exceed green by more than 40, which leaves out the soft rim of the cube's
        // shadow: it is grey, with red and green nearly equal, and would otherwise be counted as a
        // blended edge.
        const auto blended = std::count_if(pixels.begin(), pixels.end(), [](Color32 c) {
            return c.g > 40 && c.g < 215 && c.r > c.g + 40;  // red over the white floor
        });
        return std::pair(underCube, int(blended));
    };
    // Both features are off at this level, so the floor under the cube is fully lit and no edge
    // pixel is mixed. That gives the second look something to differ from.
    const auto [shadowed, rough] = look(1);
    EXPECT_GT(shadowed, 230) << "no shadow pass for textures at the fast levels";
    EXPECT_EQ(rough, 0);
    const auto [shaded, smooth] = look(6);
    EXPECT_LT(shaded, 70) << "ambient only in the cube's shadow";
    EXPECT_GT(smooth, 10) << "the quad's edge is multisampled";
}

// A shiny black ball before a wall, red on the left and green on the right: with real-time probes its rims mirror
// the half on their side (at a grazing angle the eye looks past the ball); without them (the option off, or a fast
// level) both rims reflect the same sky.
TEST_F(WindowTest, ReflectionProbesMirrorTheSceneAroundThemOnShinySurfaces)
{
    camera = MakeCamera();
    engine::RenderSystem::Get().environment.ambient = engine::Color::Black();
    // Each wall is 20 wide, and with centres at -10 and 10 they meet exactly at x 0, straight
    // behind the ball.
    for (const auto& [x, color] : {std::pair(-10.0f, engine::Color::Red()), std::pair(10.0f, engine::Color::Green())})
        AddPrimitive(engine::PrimitiveType::Cube, {x, 0, 15}, "Unlit/Color", color)
            ->GetTransform()
            ->SetLocalScale({20, 20, 1});
    engine::SceneObject* ball =
        AddPrimitive(engine::PrimitiveType::Sphere, {0, 0, 5}, "Standard", engine::Color::White());
    ball->GetTransform()->SetLocalScale({3, 3, 3});
    // Full shine lets the reflection show, and with black ambient and no light in the scene
    // nothing else brightens the ball.
    ball->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetFloat("_gaoguangdu", 1.0f);
    engine::SceneObject* probeObject = engine::SceneObject::Create("Probe");
    // The probe sits at the ball's centre, so what it sees to the left and right is what the
    // ball's sides should mirror.
    probeObject->GetTransform()->SetPosition({0, 0, 5});
    probeObject->AddComponent<engine::ReflectionProbe>();
    // Sets the level and the probe option, waits until the probe has been redrawn and returns the
    // colours of the left and right rims.
    const auto rims = [&](int level, bool probes) {
        engine::QualitySettings::SetQualityLevel(level);
        engine::QualitySettings::SetRealtimeReflectionProbes(probes);
        // Six frames fill the six faces of the probe's cube map, and the seventh draws the ball
        // with the finished map.
        for (int i = 0; i < 7; ++i)  // a face a frame
            Frame();
        const auto rim = [&](float side) {
            // The offset from the ball's centre is (1.35, 0, -0.65), whose length is about 1.5,
            // the ball's radius. The point is thus on the surface, close to the outline as seen by
            // the camera.
            const Vector3 screen = camera->WorldToScreenPoint({side * 1.35f, 0, 4.35f});
            return engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr,
                                                                       {int(screen.x), int(screen.y), 1, 1})[0];
        };
        return std::pair(rim(-1.0f), rim(1.0f));
    };
    const auto [left, right] = rims(4, true);

    // The absolute limit rules out a black rim, which would satisfy the ratio between the colours
    // without mirroring anything.
    EXPECT_GT(left.r, 30);
    EXPECT_LT(left.g, left.r / 3) << "the left rim mirrors the red wall";
    EXPECT_GT(right.g, 30);
    EXPECT_LT(right.r, right.g / 3) << "the right rim mirrors the green wall";
    // First the option is off at a level that allows probes, then it is on at a level that does
    // not. Either one alone must be enough to fall back to the sky.
    for (const auto& [level, probes] : {std::pair(4, false), std::pair(1, true)}) {
        const auto [skyLeft, skyRight] = rims(level, probes);
        EXPECT_GT(skyLeft.b, skyLeft.r) << "level " << level;
        EXPECT_NEAR(skyLeft.r, skyRight.r, 6) << "level " << level;
        EXPECT_NEAR(skyLeft.g, skyRight.g, 6) << "level " << level;
    }
}

// A shiny ball where the boxes of two probes meet, one probe seeing only a red wall and one only a green one (by
// their culling masks): within the blend distance each point of the ball mixes them by how deep it is in each box,
// so its left rim mirrors mostly red, its right rim mostly green and its top both.
TEST_F(WindowTest, NeighbouringProbesBlendWhereTheirBoxesMeet)
{
    camera = MakeCamera();
    // Bit 0 is the default layer, so the camera sees the ball but not the walls on layers 8 and 9.
    // Neither wall can then colour a sampled pixel except through a reflection.
    camera->cullingMask = 1;  // the walls are for the probes alone
    engine::RenderSystem::Get().environment.ambient = engine::Color::Black();
    // Both walls stand in the same place. They do not clash, because each probe's culling mask
    // lets it see only one of them.
    for (const auto& [layer, color] : {std::pair(8, engine::Color::Red()), std::pair(9, engine::Color::Green())}) {
        engine::SceneObject* wall = AddPrimitive(engine::PrimitiveType::Cube, {0, 0, 15}, "Unlit/Color", color);
        wall->GetTransform()->SetLocalScale({40, 40, 1});
        wall->SetLayer(layer);
    }
    engine::SceneObject* ball =
        AddPrimitive(engine::PrimitiveType::Sphere, {0, 0, 5}, "Standard", engine::Color::Black());
    ball->GetTransform()->SetLocalScale({2, 2, 2});
    ball->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetFloat("_gaoguangdu", 1.0f);
    for (const auto& [x, layer] : {std::pair(-3.0f, 8), std::pair(3.0f, 9)}) {
        engine::SceneObject* probeObject = engine::SceneObject::Create("Probe");
        probeObject->GetTransform()->SetPosition({x, 0, 5});
        auto* probe = probeObject->AddComponent<engine::ReflectionProbe>();
        // Centred at x -3 and 3 and 8 wide, the boxes span -7 to 1 and -1 to 7. They overlap from
        // -1 to 1, which is exactly the width of the ball.
        probe->size = {8, 20, 20};
        probe->blendDistance = 2.0f;
        probe->cullingMask = 1 << layer;
    }
    engine::QualitySettings::SetQualityLevel(4);
    // Two probes with six faces each need twelve frames at a face a frame; the thirteenth draws
    // the ball with both maps complete.
    for (int i = 0; i < 13; ++i)  // both probes' faces
        Frame();
    const auto at = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    // At x -0.9 the surface is 1.9 deep in the red probe's box and 0.1 in the green one's, so red
    // dominates. At the top, x is 0 and it is 1 deep in both, which calls for an even mix.
    const Color32 left = at({-0.9f, 0, 4.57f}), right = at({0.9f, 0, 4.57f}), top = at({0, 0.9f, 4.57f});
    EXPECT_GT(left.r, 20);
    EXPECT_LT(left.g, left.r / 4) << "nearly all in the red probe's box";
    EXPECT_GT(right.g, 20);
    EXPECT_LT(right.r, right.g / 4) << "nearly all in the green probe's box";
    EXPECT_GT(top.r, 12);
    EXPECT_GT(top.g, 12);
    EXPECT_NEAR(top.r, top.g, top.r / 2 + 4) << "half of each where the boxes meet";
}

// A black mirror floor in a box-projected probe's room whose far wall is red on the left and green on the right:
// seen from the right, a floor point right of the middle mirrors the green half just past it. Looked up from the
// probe's middle, the same ray points at the red half.
TEST_F(WindowTest, BoxProjectionLooksTheReflectionUpWhereTheRayLeavesTheRoom)
{
    camera = MakeCamera();
    // The view runs from (6, 1, 0) along (-2, -1, 8) and meets the floor exactly at (4, 0, 8), the
    // point sampled below.
    camera->GetTransform()->SetPositionAndRotation({6, 1, 0}, engine::Quaternion::LookRotation({-2, -1, 8}));
    engine::RenderSystem::Get().environment.ambient = engine::Color::Black();
    // The walls are one unit thick around z 20.5, so their near faces lie at z 20, flush with the
    // far side of the probe's box. The projection is only as true as this match between box and
    // room.
    for (const auto& [x, color] : {std::pair(-10.0f, engine::Color::Red()), std::pair(10.0f, engine::Color::Green())})
        AddPrimitive(engine::PrimitiveType::Cube, {x, 2, 20.5f}, "Unlit/Color", color)
            ->GetTransform()
            ->SetLocalScale({20, 20, 1});
    engine::SceneObject* floor =
        AddPrimitive(engine::PrimitiveType::Plane, {0, 0, 10}, "Standard", engine::Color::Black());
    floor->GetTransform()->SetLocalScale({2, 1, 2});
    floor->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetFloat("_gaoguangdu", 1.0f);
    engine::SceneObject* probeObject = engine::SceneObject::Create("Probe");
    probeObject->GetTransform()->SetPosition({0, 2, 10});
    auto* probe = probeObject->AddComponent<engine::ReflectionProbe>();
    // Around (0, 2, 10), the box covers x -10 to 10, y -2 to 6 and z 0 to 20.
    probe->size = {20, 8, 20};
    engine::QualitySettings::SetQualityLevel(4);
    // The mirrored ray runs along (-2, 1, 8). From the floor point (4, 0, 8) it reaches z 20 at x
    // 4 - 3 = 1, on the green half. Started at the probe's centre (0, 2, 10), it gets there at x
    // -2.5, on the red half.
    const auto floorPoint = [&](bool boxProjection) {
        probe->boxProjection = boxProjection;
        // The probe is given a full round of six faces and one more frame after the switch, so
        // both readings rest on a complete map.
        for (int i = 0; i < 7; ++i)
            Frame();
        const Vector3 screen = camera->WorldToScreenPoint({4, 0, 8});
        return engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    const Color32 projected = floorPoint(true), plain = floorPoint(false);
    EXPECT_GT(projected.g, 30);
    EXPECT_LT(projected.r, projected.g / 3) << "the green half behind the point";
    EXPECT_GT(plain.r, 30);
    EXPECT_LT(plain.g, plain.r / 3) << "the ray from the probe's middle meets the red half";
}

// A red block on a grey floor seen at a grazing angle: screen-space reflections mirror it in the floor before it.
TEST_F(WindowTest, ScreenSpaceReflectionsMirrorTheSceneInTheFloor)
{
    // The eye is one unit above the floor, 8 units before the sampled point (0, 0, 3). The
    // mirrored ray climbs one unit in 8, so it meets the block's front at z 5 at a height of 0.25.
    camera = MakeCamera();
    camera->GetTransform()->SetPositionAndRotation({0, 1, -5}, engine::Quaternion::Euler(8, 0, 0));
    AddPrimitive(engine::PrimitiveType::Plane, {0, 0, 5}, "Unlit/Color", engine::Color::Gray())
        ->GetTransform()
        ->SetLocalScale({3, 1, 3});
    AddPrimitive(engine::PrimitiveType::Cube, {0, 1, 6}, "Unlit/Color", engine::Color::Red())
        ->GetTransform()
        ->SetLocalScale({2, 2, 2});
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    // Returns red minus green at the floor point. The floor is a neutral grey, so the difference
    // is near zero unless something red is mirrored there.
    const auto redness = [&](bool on, engine::PostProcessingProfile::ScreenSpaceReflection::Quality quality) {
        stack->profile->screenSpaceReflection.enabled = on;
        stack->profile->screenSpaceReflection.reflectionQuality = quality;
        stack->profile->vignette.enabled = !on;  // keeps the pass when reflections are off
        // At zero intensity the vignette changes no colour, so the two runs differ in the
        // reflections and not in whether post-processing runs.
        stack->profile->vignette.intensity = 0.0f;
        Frame();
        const Vector3 screen = camera->WorldToScreenPoint({0, 0, 3});
        const Color32 floor =
            engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
        return int(floor.r) - int(floor.g);
    };
    using Quality = engine::PostProcessingProfile::ScreenSpaceReflection::Quality;
    EXPECT_LT(std::abs(redness(false, Quality::Low)), 8);
    // Both quality settings have to find the block; the difference between them is not measured
    // here.
    EXPECT_GT(redness(true, Quality::Low), 20);
    EXPECT_GT(redness(true, Quality::High), 20);
}

// A white bar on black while the camera turns: motion blur smears its edges; standing still, or switched off, it
// stays sharp.
TEST_F(WindowTest, MotionBlurSmearsWhatTheCameraTurnsPast)
{
    engine::QualitySettings::SetQualityLevel(2);  // the costly effects, without multisampling's soft edges
    camera = MakeCamera();
    camera->backgroundColor = engine::Color::Black();
    AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Color", engine::Color::White())
        ->GetTransform()
        ->SetLocalScale({0.5f, 4, 1});
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    stack->profile->motionBlur.enabled = true;
    // The first frame gives the effect a resting view to compare with, and the second is drawn
    // after the turn. The picture read is the second one, and the rotation is then put back so
    // that the next call starts from rest.
    const auto smeared = [&](float turn) {
        Frame();
        camera->GetTransform()->SetRotation(engine::Quaternion::Euler(0, turn, 0));
        Frame();
        camera->GetTransform()->SetRotation(engine::Quaternion::Identity());
        // One full row through the middle crosses both upright edges of the bar. Pixels neither
        // black nor white are counted as smeared.
        const auto row = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {0, 90, 320, 1});
        return std::count_if(row.begin(), row.end(), [](Color32 c) { return c.r > 30 && c.r < 225; });
    };
    EXPECT_EQ(smeared(0.0f), 0) << "standing still";
    EXPECT_GT(smeared(3.0f), 3) << "turning";
    // The zero-strength vignette keeps the post-processing pass alive, so the sharp edge results
    // from switching motion blur off and not from skipping the pass.
    stack->profile->motionBlur.enabled = false;
    stack->profile->vignette.enabled = true;
    stack->profile->vignette.intensity = 0.0f;
    EXPECT_EQ(smeared(3.0f), 0) << "switched off";
}

// A weapon camera drawing over the world: with and without multisampling, after a world camera with or without an
// image effect, what it keeps of the image (and, clearing nothing, of the depth) under it is the world's.
// A white block on black under an orthographic camera, its top edge tilted by a few degrees: a long shallow
// staircase. Each anti-aliasing method brings the pixels along it towards how much of each the block really covers
// (the aliased frame is all or nothing), and leaves the flat parts alone.
TEST_F(WindowTest, AntiAliasingBringsAShallowEdgeTowardsItsTrueCoverage)
{
    camera = MakeCamera();
    camera->backgroundColor = engine::Color::Black();
    camera->orthographic = true;
    // The size is half the view's height: 180 units over 180 pixels make one unit a pixel.
    camera->orthographicSize = 90.0f;  // a unit a pixel
    engine::SceneObject* block =
        AddPrimitive(engine::PrimitiveType::Cube, {0, -200, 5}, "Unlit/Color", engine::Color::White());
    // The block's upper edge passes close to the middle of the screen, and 400 units are wide
    // enough to run past both sides of the 320-pixel picture.
    block->GetTransform()->SetLocalScale({400, 400, 1});
    // A slope of 4 degrees rises one pixel in about 14, which gives the long steps that are
    // hardest to smooth.
    block->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 0, 4));
    engine::QualitySettings::SetQualityLevel(2);  // no multisampling
    auto* stack = camera->GetSceneObject()->AddComponent<engine::PostProcessingBehaviour>();
    stack->profile = std::make_shared<engine::PostProcessingProfile>();
    Frame();
    // The edge as a line on the screen, and the share of each pixel under it (8 x 8 samples).
    const Vector3 a = camera->WorldToScreenPoint(block->GetTransform()->TransformPoint({-0.5f, 0.5f, -0.5f}));
    const Vector3 b = camera->WorldToScreenPoint(block->GetTransform()->TransformPoint({0.5f, 0.5f, -0.5f}));
    // Straight-line interpolation between the two projected corners gives the edge's height at a
    // screen column.
    const auto edgeAt = [&](float x) { return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x); };
    // Tests 64 sample points in pixel (i, j) against the edge. If the edge crosses the pixel level
    // at half its height, 4 of the 8 points in each column lie under it and the result is 32 / 64
    // = 0.5.
    const auto coverage = [&](int i, int j) {
        int under = 0;
        for (int u = 0; u < 8; ++u)
            for (int v = 0; v < 8; ++v)
                under += float(j) + (float(v) + 0.5f) / 8.0f < edgeAt(float(i) + (float(u) + 0.5f) / 8.0f);
        return float(under) / 64.0f;
    };
    // Draws the given number of frames, then returns the mean distance between the picture and the
    // true coverage over the seven rows around the edge, together with whether two pixels far from
    // it are still pure white and pure black.
    const auto error = [&](int frames) {
        for (int k = 0; k < frames; ++k)
            Frame();
        const auto pixels = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {0, 0, 320, 180});
        double sum = 0.0;
        int count = 0;
        // The 40 columns at either side are left out, so effects of the screen's border do not
        // enter the average.
        for (int i = 40; i < 280; ++i)
            for (int j = int(edgeAt(float(i))) - 3; j <= int(edgeAt(float(i))) + 3; ++j, ++count)
                sum += std::abs(pixels[std::size_t(j * 320 + i)].r / 255.0 - coverage(i, j));
        const bool flat = pixels[std::size_t(30 * 320 + 160)].r == 255 && pixels[std::size_t(170 * 320 + 160)].r == 0;
        return std::pair(sum / count, flat);
    };
    using Method = engine::PostProcessingProfile::Antialiasing::Method;
    // Measured before any method is chosen, so it is the baseline that the two limits below are
    // fractions of.
    const auto [aliased, aliasedFlat] = error(1);
    stack->profile->antialiasing = {true, Method::Fxaa};
    const auto [fxaa, fxaaFlat] = error(1);
    stack->profile->antialiasing = {true, Method::Taa};
    // Temporal anti-aliasing builds its result up over time, so it is given 24 frames where the
    // others need one.
    const auto [temporal, temporalFlat] = error(24);
    EXPECT_GT(aliased, 0.02) << "the staircase";
    EXPECT_LT(fxaa, aliased * 0.45) << "the edge search blends each step of the staircase by its place on it";
    EXPECT_LT(temporal, aliased * 0.35) << "the jittered frames average into the coverage";
    EXPECT_TRUE(aliasedFlat && fxaaFlat && temporalFlat) << "the block's inside and the background stay as they are";

    // What leaves the view leaves no ghost: the history is clamped to the colours around each pixel now.
    block->SetActive(false);
    // The pixel read here was pure white in the frames before. A single frame must turn it black,
    // with no remnant of the accumulated history.
    Frame();
    EXPECT_EQ(engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 30, 1, 1})[0].r, 0);
}

TEST_F(WindowTest, CamerasOverTheWorldKeepItsImageAndDepthWhenMultisampled)
{
    camera = MakeCamera();
    AddPrimitive(engine::PrimitiveType::Quad, {-1, 0, 5}, "Unlit/Color", engine::Color::Red())
        ->GetTransform()
        ->SetLocalScale({2, 2, 1});
    engine::SceneObject* gun =
        AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 6}, "Unlit/Color", engine::Color::Green());
    gun->GetTransform()->SetLocalScale({4, 1, 1});
    gun->SetLayer(8);
    // Layer 8 is taken out of the world camera's mask and is the only layer in the overlay's, so
    // the gun is drawn by the second camera alone.
    camera->cullingMask = ~(1 << 8);
    auto* overlay = engine::SceneObject::Create("Weapon Camera")->AddComponent<engine::Camera>();
    // The higher depth makes this camera draw after the world camera, whose depth is left at its
    // default.
    overlay->depth = 1;
    overlay->cullingMask = 1 << 8;
    // A minimal effect that supplies one material for the pass. The component shares ownership of
    // the material, so the raw pointer it returns stays valid while the component lives.
    struct Balance final : engine::ImageEffect
    {
        std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>("Hidden/WhiteBalance");
        const engine::Material* GetPassMaterial(const engine::Camera&) override { return material.get(); }
    };
    auto* effect = camera->GetSceneObject()->AddComponent<Balance>();
    // Balancing towards plain white leaves the colours as they are. The expected pixels are then
    // the same with and without the effect, and only the route the picture takes differs.
    effect->material->SetColor("_White", engine::Color::White());
    auto& backend = engine::RenderSystem::Get().GetBackend();
    // The overlay stands at the origin like the world camera, so projecting through the latter
    // finds the right pixel for the gun too.
    const auto at = [&](Vector3 world) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return backend.ReadPixels(nullptr, {int(screen.x), int(screen.y), 1, 1})[0];
    };
    // Two levels, effect on or off and two ways of clearing make eight runs on one scene, with
    // each of the three settings written anew before its frame.
    for (const int level : {0, 6})
        for (const bool withEffect : {false, true})
            for (const auto clear : {engine::CameraClearFlags::Depth, engine::CameraClearFlags::Nothing}) {
                engine::QualitySettings::SetQualityLevel(level);
                effect->SetEnabled(withEffect);
                overlay->clearFlags = clear;
                Frame();
                const bool keepsDepth = clear == engine::CameraClearFlags::Nothing;
                const std::string label = "level " + std::to_string(level) + (withEffect ? " after an effect" : "") +
                                          (keepsDepth ? ", clearing nothing" : ", clearing depth");
                // Seen through this point, depth 6 is reached at x of about -2.2, just past the
                // gun's end at -2. The red must therefore be the world's picture, kept under the
                // overlay.
                EXPECT_THAT(at({-1.8f, 0, 5}), NearColor(Color32(255, 0, 0, 255))) << label;
                EXPECT_THAT(at({1.6f, 1.5f, 6}), NearColor(Color32(0, 0, 255, 255))) << label;
                EXPECT_THAT(at({1.6f, 0, 6}), NearColor(Color32(0, 255, 0, 255))) << label;
                // Here the gun lies behind the red quad. If the overlay clears the depth, the gun
                // is drawn over it; if it clears nothing, the world's depth must still be there to
                // hide the gun.
                EXPECT_THAT(at({-0.5f, 0, 5}),
                            NearColor(keepsDepth ? Color32(255, 0, 0, 255) : Color32(0, 255, 0, 255)))
                    << label << ": the gun behind the world's quad";
            }
}

TEST_F(WindowTest, SoftParticlesFadeWhereTheyMeetTheScene)
{
    camera = MakeCamera();
    camera->backgroundColor = engine::Color::Black();
    // The wall is as black as the background, so the brightness in the middle comes from the
    // particle alone while the wall still supplies depth.
    AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Color", engine::Color::Black())
        ->GetTransform()
        ->SetLocalScale({6, 6, 1});
    engine::SceneObject* sparks = engine::SceneObject::Create("Sparks");
    sparks->GetTransform()->SetPosition({0, 0, 4.9f});  // a tenth of a unit in front of the wall
    auto* particles = sparks->AddComponent<engine::ParticleSystem>();
    particles->main.startSpeed = 0.0f;
    particles->main.startLifetime = 10.0f;
    particles->main.startSize = 1.0f;
    // Nothing is emitted by itself and nothing moves. The one particle emitted by hand stays at
    // the exact spot where its distance to the wall is known.
    particles->emission.rateOverTime = 0.0f;
    particles->shape.radius = 0.0f;
    particles->Emit(1);
    const auto centre = [&] {
        Frame();
        return int(engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 90, 1, 1})[0].r);
    };
    engine::QualitySettings::SetSoftParticles(false);
    const int hard = centre();
    engine::QualitySettings::SetSoftParticles(true);
    const int soft = centre();
    // The first limit shows that the particle is bright when drawn hard; otherwise a particle that
    // was not drawn at all would pass the second check.
    EXPECT_GT(hard, 200);
    EXPECT_LT(soft, hard / 3);
}

// A one-texel checker drawn point-sampled: halved once, every texel is the grey of four.
TEST_F(WindowTest, TheTextureLimitHalvesSceneTexturesButNotTheInterface)
{
    camera = MakeCamera();
    std::vector<Color32> checker;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            checker.push_back((x + y) % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255));
    const auto texture = std::make_shared<engine::Texture2D>(8, 8, checker);
    // Point sampling returns one texel unmixed, so a grey reading can only come from a reduced
    // texture, not from filtering between neighbours.
    texture->filterMode = engine::FilterMode::Point;
    engine::SceneObject* wall =
        AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Texture", engine::Color::White());
    wall->GetTransform()->SetLocalScale({4, 4, 1});
    wall->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetMainTexture(texture);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // The same texture object serves the wall and the interface, so the limit has to be decided by
    // where a texture is used and not by the texture itself.
    auto* image = AddRect(canvas, {-120, 0}, {64, 64})->GetSceneObject()->AddComponent<engine::RawImage>();
    image->texture = texture;
    // Draws a frame and tells whether the wall, at the centre, and the interface image, at (41,
    // 91), are grey. Halving averages two black and two white texels to about 128, inside the
    // accepted range.
    const auto greys = [&] {
        Frame();
        auto& backend = engine::RenderSystem::Get().GetBackend();
        const auto grey = [](Color32 c) { return c.r > 60 && c.r < 200; };
        return std::pair(grey(backend.ReadPixels(nullptr, {160, 90, 1, 1})[0]),
                         grey(backend.ReadPixels(nullptr, {41, 91, 1, 1})[0]));
    };
    engine::SceneObject* gun = AddPrimitive(engine::PrimitiveType::Quad, {2, 0, 5}, "Tattoo", engine::Color::White());
    gun->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetTexture("_ceng2", texture);
    engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();  // shining along the view
    // Draws nothing itself, so it has to follow a call to greys. Column 225 falls on the gun but
    // past the wall's right edge near 222; the two share depth 5 and overlap left of that.
    const auto tattooGrey = [&] {
        const Color32 c = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {225, 93, 1, 1})[0];
        return c.r > 60 && c.r < 200;
    };
    EXPECT_EQ(greys(), std::pair(false, false));
    EXPECT_FALSE(tattooGrey());
    engine::QualitySettings::SetMasterTextureLimit(1);
    EXPECT_EQ(greys(), std::pair(true, false)) << "the wall greys, the interface's image keeps its texels";
    EXPECT_TRUE(tattooGrey()) << "the tattoo layer is a scene texture too";
}

// A one-texel checker shrunk eight times: mipmapped, every pixel is the grey of the texels under it; without mip
// levels each pixel picks a few texels and the checker breaks into black and white noise.
TEST_F(WindowTest, SceneTexturesAreMipmappedAndTheInterfacesOnlyWhenTrilinear)
{
    camera = MakeCamera();
    const auto checker = [](engine::FilterMode filter) {
        std::vector<Color32> pixels;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                pixels.push_back((x + y) % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255));
        auto texture = std::make_shared<engine::Texture2D>(128, 128, pixels);
        texture->filterMode = filter;
        return texture;
    };
    // Pixels covered by one unit at depth 5 under a 60 degree field of view: 180 / (10 * tan 30),
    // about 31.2. Dividing 16 by it makes the wall 16 pixels wide, or 8 texels a pixel.
    const float pixelsPerUnit = 180.0f / (2.0f * 5.0f * std::tan(30.0f * 3.14159265f / 180.0f));
    engine::SceneObject* wall =
        AddPrimitive(engine::PrimitiveType::Quad, {0, 0, 5}, "Unlit/Texture", engine::Color::White());
    wall->GetTransform()->SetLocalScale(Vector3(16.0f / pixelsPerUnit, 16.0f / pixelsPerUnit, 1.0f));
    wall->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetMainTexture(
        checker(engine::FilterMode::Bilinear));
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    // Nudged by half a texel, so pixel centres meet texel centres rather than the corners between four.
    AddRect(canvas, {-100.0625f, 0.0625f}, {16, 16})->GetSceneObject()->AddComponent<engine::RawImage>()->texture =
        checker(engine::FilterMode::Bilinear);
    AddRect(canvas, {100, 0}, {16, 16})->GetSceneObject()->AddComponent<engine::RawImage>()->texture =
        checker(engine::FilterMode::Trilinear);
    Frame();
    // How far the row of pixels across the middle strays from an even grey.
    const auto stray = [&](int centreX) {
        int most = 0;
        for (const Color32 c : engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {centreX - 5, 90, 10, 1}))
            most = std::max(most, std::abs(int(c.r) - 128));
        return most;
    };
    EXPECT_LT(stray(160), 40) << "the wall's texture";
    // The three pictures are centred at columns 160, 60 and 260. This is the one expected to be
    // noisy, so it also proves that the measure can tell noise from grey.
    EXPECT_GT(stray(60), 60) << "a bilinear interface image keeps its full size only";
    EXPECT_LT(stray(260), 40) << "a trilinear interface image";
}

TEST_F(WindowTest, ResolutionAndFullScreenReachTheWindowOnPresent)
{
    camera = MakeCamera();
    engine::Screen::SetResolution(200, 100, true);
    Frame();
    // Present is what applies the requested mode to the window, so the SDL flags are checked only
    // after it.
    window.Present();
    // The constant also contains the plain full-screen bit. Not zero therefore means some form of
    // full screen, and zero, further down, means neither form.
    EXPECT_NE(SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    const auto path = DataDir() / "small.png";
    ASSERT_TRUE(window.SaveScreenshot(path));
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 200) << "drawn at the render resolution, scaled to the window";
    EXPECT_EQ(camera->GetPixelWidth(), 200);

    engine::Screen::SetFullScreen(false);
    window.Present();
    EXPECT_EQ(SDL_GetWindowFlags(window.GetSdlWindow()) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
    const auto [x, y] = window.WindowToScreenPoint(0.0f, 0.0f);
    // Window coordinates start at the top left and run down, screen coordinates start at the
    // bottom left and run up. The window's origin therefore maps to y 100, the full render height.
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 100.0f) << "the window's top-left is the screen's top";
}

// The game's quality presets scale the window: when the player resizes it, the frame keeps the window's shape.
TEST_F(WindowTest, AResolutionScaleFollowsTheWindowWhenItIsResized)
{
    camera = MakeCamera();
    engine::Screen::SetResolutionScale(0.5f, false);
    Frame();
    window.Present();
    SDL_SetWindowSize(window.GetSdlWindow(), 468, 216);
    // The window system applies a resize in its own time. Up to 20 rounds of waiting 10 ms and
    // pumping events through Frame give it the chance, and the assertion below reports if it did
    // not.
    for (int i = 0; i < 20 && window.GetDrawableWidth() != 468; ++i)
        SDL_Delay(10), Frame();
    Frame();
    window.Present();
    ASSERT_EQ(window.GetDrawableWidth(), 468) << "the virtual display took the new size";
    // Half of the new 468 x 216 window is 234 x 108. Were the resolution fixed when the scale was
    // first set, it would still have the old window's size.
    EXPECT_EQ(engine::Screen::GetWidth(), 234);
    EXPECT_EQ(engine::Screen::GetHeight(), 108);
    EXPECT_EQ(engine::Screen::GetWindowWidth(), 468);
    // The camera's pixel size is checked after one more frame, drawn once the new resolution is in
    // force.
    Frame();
    EXPECT_EQ(camera->GetPixelWidth(), 234);
    // The window's right end, 468, maps to 468 * 0.5 = 234, and its top to the full screen height
    // of 108.
    const auto [x, y] = window.WindowToScreenPoint(468.0f, 0.0f);
    EXPECT_FLOAT_EQ(x, 234.0f);
    EXPECT_FLOAT_EQ(y, 108.0f);
}

TEST_F(WindowTest, ImageEffectsChangeTheCameraImage)
{
    camera = MakeCamera();
    camera->backgroundColor = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    Frame();
    // Read before the effect is added, as the baseline for the comparison at the end.
    const auto plain = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 90, 1, 1});
    auto material = std::make_shared<engine::Material>("Hidden/WhiteBalance");
    // Only green is lowered in the reference white. Correcting for it has to raise green and lower
    // red, a shift that a pass left out or given the wrong material would not show.
    material->SetColor("_White", engine::Color(1.0f, 0.5f, 1.0f, 1.0f));
    struct Balance final : engine::ImageEffect
    {
        // Empty when the component is created; the statement that adds the component fills it in
        // before the next frame asks for it.
        std::shared_ptr<engine::Material> material;
        const engine::Material* GetPassMaterial(const engine::Camera&) override { return material.get(); }
    };
    camera->GetSceneObject()->AddComponent<Balance>()->material = material;
    Frame();
    const auto balanced = engine::RenderSystem::Get().GetBackend().ReadPixels(nullptr, {160, 90, 1, 1});
    // Checked with assertions because the lines below index the first element, which an empty
    // result would not have.
    ASSERT_EQ(plain.size(), 1u);
    ASSERT_EQ(balanced.size(), 1u);
    EXPECT_GT(balanced[0].g, plain[0].g + 40);
    EXPECT_LT(balanced[0].r, plain[0].r);
}

}  // namespace
