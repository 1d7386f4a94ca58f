/*
 * Draws the special material looks with the headless renderer and compares pixels with the colours
 * worked out by hand. Add places a primitive with a material of its own and returns that material,
 * so a test can change properties between frames. Draw runs a frame and copies the texture into
 * pixels; Pixel projects a world point through the camera and looks it up in that copy. Each
 * change therefore needs a Draw before Pixel can show it. The tests cover the tattoo, its
 * highlight, the x-ray colour and its outline, and the rim lit ice.
 */
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Texture.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

// The looks the headless renderer draws as the GL shaders do, seen by a camera at the origin looking along +Z
// into a 160 x 90 texture over a blue background.
class MaterialLookTest : public testing_support::EngineFixture
{
protected:
    MaterialLookTest()
    {
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->targetTexture = std::make_shared<engine::RenderTexture>(160, 90, 24);
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::Blue();
    }

    std::shared_ptr<engine::Material> Add(engine::PrimitiveType type, Vector3 position, const char* shader, Color color,
                                          float scale = 1.0f)
    {
        engine::SceneObject* object = engine::CreatePrimitive(type);
        object->GetTransform()->SetPosition(position);
        object->GetTransform()->SetLocalScale({scale, scale, scale});
        auto material = std::make_shared<engine::Material>(shader);
        material->SetMainColor(color);
        // The primitive's own material is replaced, so the returned one is the only one it is
        // drawn with.
        object->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        return material;
    }

    // A light shining along the view, from behind the camera.
    engine::Light* AddSun(float intensity)
    {
        auto* sun = engine::SceneObject::Create("Sun")->AddComponent<engine::Light>();
        sun->intensity = intensity;
        return sun;
    }

    // Takes a world point, so tests can name places on a body instead of pixel numbers. The point
    // has to be in view: the index is built from 160 pixels a row with no check of its range.
    Color32 Pixel(Vector3 world)
    {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        return pixels[std::size_t(int(screen.y) * 160 + int(screen.x))];
    }

    void Draw()
    {
        RunFrames(1);
        pixels = camera->targetTexture->ReadPixels();
    }

    engine::Camera* camera = nullptr;
    std::vector<Color32> pixels;
};

std::shared_ptr<engine::Texture2D> Solid(Color32 color) { return std::make_shared<engine::Texture2D>(2, 2, color); }

TEST_F(MaterialLookTest, TheTattooShowsFromEitherSlotAsBrightAsItsMaterialSays)
{
    // Full white ambient shows colours as they are without any light, so the expected values are
    // plain products.
    engine::RenderSystem::Get().environment.ambient = Color::White();
    // Left half a green tattoo, right half bare: the red gun shows there.
    auto tattoo = std::make_shared<engine::Texture2D>(2, 1);
    // Both pixels are green and differ in alpha alone: 255 covers the gun's colour and 0 lets it
    // through.
    tattoo->SetPixel(0, 0, Color32(0, 255, 0, 255));
    tattoo->SetPixel(1, 0, Color32(0, 255, 0, 0));
    tattoo->Apply();
    const auto gun = Add(engine::PrimitiveType::Quad, {0, 0, 2}, "Tattoo", Color::Red(), 2.0f);
    const Vector3 inked{-0.4f, 0, 2}, bare{0.4f, 0, 2};

    struct Case
    {
        const char* slot;
        // Left empty, the brightness is not set at all, which tests the material's default.
        std::optional<float> brightness;
        int green;
    };
    // The default shows the tattoo at full strength, 255. A brightness of 0.8 gives 0.8 * 255 =
    // 204 and 0.4 gives 102, from either slot.
    for (const Case& c : {Case{"_ceng2", std::nullopt, 255}, Case{"_tietu", std::nullopt, 255},
                          Case{"_tietu", 0.8f, 204}, Case{"_ceng2", 0.4f, 102}}) {
        SCOPED_TRACE(std::string(c.slot) + " " + std::to_string(c.brightness.value_or(-1.0f)));
        auto look = std::make_shared<engine::Material>("Tattoo");
        look->SetMainColor(Color::Red());
        look->SetTexture(c.slot, tattoo);
        if (c.brightness) look->SetFloat("_tietuliangdu", *c.brightness);
        // The look is built on a fresh material and copied over, so the properties have to survive
        // the copy. The slot not under test is then emptied, so that the tattoo can come from one
        // place only.
        gun->CopyPropertiesFromMaterial(*look);
        gun->SetTexture(c.slot == std::string("_ceng2") ? "_tietu" : "_ceng2", nullptr);
        Draw();
        EXPECT_NEAR(Pixel(inked).g, c.green, 2);
        EXPECT_EQ(Pixel(inked).r, 0);
        EXPECT_EQ(Pixel(bare), Color32(255, 0, 0, 255));
    }

    // The guns' own slot wins over the samples'.
    gun->SetTexture("_ceng2", Solid(Color32(255, 255, 0, 255)));
    // Both slots are filled now. On the bare side this tattoo is clear and would leave the gun
    // red, so yellow there proves that _ceng2 was used.
    gun->SetTexture("_tietu", tattoo);
    gun->SetFloat("_tietuliangdu", 1.0f);
    Draw();
    EXPECT_EQ(Pixel(bare), Color32(255, 255, 0, 255));
}

TEST_F(MaterialLookTest, ShineAddsAHighlightWhereTheLightMirrorsIntoTheEye)
{
    // Without ambient light, what is seen comes from the sun alone.
    engine::RenderSystem::Get().environment.ambient = Color::Black();
    const auto ball = Add(engine::PrimitiveType::Sphere, {0, 0, 3}, "Tattoo", Color::Gray(), 2.0f);
    ball->SetTexture("_tietu", Solid(Color32(100, 100, 100, 255)));
    // The ball has a radius of 1 around z = 3. The first point is the one nearest to the eye,
    // where the light is thrown straight back; the second lies close to the silhouette, where it
    // is thrown aside.
    const Vector3 facing{0, 0, 2}, rim{0.93f, 0, 3};
    engine::Light* sun = AddSun(1.0f);
    Draw();
    // Measured without shine first, so that the checks below see just what the highlight adds.
    const Color32 plainFacing = Pixel(facing), plainRim = Pixel(rim);
    EXPECT_NEAR(plainFacing.r, 100, 6) << "the tattoo, lit head on";

    ball->SetFloat("_gaoguangdu", 0.3f);
    Draw();
    // The shine is added on top of the lit tattoo: 0.3 * 255 is about 77 at the peak.
    EXPECT_NEAR(Pixel(facing).r - plainFacing.r, 0.3f * 255.0f, 8) << "the highlight's peak";
    EXPECT_NEAR(Pixel(rim).r, plainRim.r, 3) << "far from the highlight";

    sun->SetEnabled(false);
    Draw();
    EXPECT_EQ(Pixel(facing).r, 0) << "no light, nothing to shine back";
}

// The battle's x-ray material: a grey wall at z = 4 hides the left enemy; the right one stands in the open.
TEST_F(MaterialLookTest, XRayColourShowsWhereAWallHidesTheBodyAsABlendOrAGlow)
{
    // The wall spans x from -2.5 to -0.5. The lines of sight to the two bodies cross z = 4 at
    // about -0.86 and 0.86, so it covers the left one and leaves the right one free.
    Add(engine::PrimitiveType::Quad, {-1.5f, 0, 4}, "Unlit/Color", Color::Gray(), 2.0f);
    const auto hidden = Add(engine::PrimitiveType::Sphere, {-1.5f, 0, 7}, "Custom/GreenColor XRay", Color::White());
    const auto open = Add(engine::PrimitiveType::Sphere, {1.5f, 0, 7}, "Custom/GreenColor XRay", Color::White());

    struct Case
    {
        Color xray;
        std::optional<float> bias;
        Color32 seen;
    };
    const Color nightVision{123.0f / 255.0f, 1.0f, 0.0f, 0.0f};
    // Without a bias the colour is blended over the grey wall by its alpha: 1 replaces it, 0.5
    // gives (255 + 128) / 2 = 191 for red and blue and 64 for green, and 0 leaves the wall at 128.
    // With a bias it is added as a glow whatever its alpha: red and green reach 255, and blue,
    // with nothing to add, stays at 128.
    for (const Case& c : {Case{Color::Magenta(), std::nullopt, Color32(255, 0, 255, 255)},
                          Case{{1, 0, 1, 0.5f}, std::nullopt, Color32(191, 64, 191, 255)},
                          Case{nightVision, std::nullopt, Color32(128, 128, 128, 255)},
                          Case{nightVision, 2.96f, Color32(255, 255, 128, 255)}}) {
        SCOPED_TRACE(c.bias ? "glow" : "blend");
        for (const auto& material : {hidden, open}) {
            material->SetColor("_XRayColor", c.xray);
            // The materials are kept from case to case and the bias is not taken back, so the case
            // that sets it has to come last.
            if (c.bias) material->SetFloat("_XRayBias", *c.bias);
        }
        Draw();
        const Color32 seen = Pixel({-1.5f, 0, 7});
        EXPECT_NEAR(seen.r, c.seen.r, 2);
        EXPECT_NEAR(seen.g, c.seen.g, 2);
        EXPECT_NEAR(seen.b, c.seen.b, 2);
        // The open body gets the same x-ray settings but nothing hides it, so it has to look the
        // same in each case: 0.2 * 255 = 51.
        EXPECT_EQ(Pixel({1.5f, 0, 7}), Color32(51, 51, 51, 255)) << "in the open: its own surface in the ambient";
    }
}

TEST_F(MaterialLookTest, OutlineWidthRingsTheBodyInTheXRayColour)
{
    const auto body = Add(engine::PrimitiveType::Sphere, {0, 0, 7}, "Custom/GreenColor XRay", Color::White());
    body->SetColor("_XRayColor", {123.0f / 255.0f, 1.0f, 0.0f, 0.0f});
    body->SetFloat("_XRayBias", 2.96f);
    Draw();
    // The body has a radius of 0.5, so this point lies beside it and shows the blue background.
    EXPECT_EQ(Pixel({0.65f, 0, 7}), Color32(0, 0, 255, 255)) << "no width, no ring";

    // A width of 0.3 carries the ring out to about 0.8, which takes in the point at 0.65 but not
    // the one at 1.0.
    body->SetFloat("_ASOutlineWidth", 0.3f);
    Draw();
    // The ring has the full x-ray colour although its alpha is 0.
    EXPECT_EQ(Pixel({0.65f, 0, 7}), Color32(123, 255, 0, 255)) << "the ring";
    EXPECT_EQ(Pixel({1.0f, 0, 7}), Color32(0, 0, 255, 255)) << "past the ring";
    EXPECT_EQ(Pixel({0, 0, 7}), Color32(51, 51, 51, 255)) << "the body over its ring";
}

TEST_F(MaterialLookTest, TheIceLightFollowsItsNormalMapAndItsRimRisesToTheSilhouette)
{
    engine::RenderSystem::Get().environment.ambient = Color::Black();
    AddSun(0.8f);
    const auto ice = [&](float x, std::optional<Color32> normal) {
        const auto material = Add(engine::PrimitiveType::Quad, {x, 0, 4}, "RimLight", Color::White());
        // A black rim adds nothing, so the three quads differ by their normals alone.
        material->SetColor("_RimColor", Color::Black());
        if (normal) material->SetTexture("_BumpMap", Solid(*normal));
    };
    ice(-1.2f, std::nullopt);
    ice(0.0f, Color32(128, 128, 255, 255));  // a flat map: the surface's own normal
    // A map's bytes stand for -1 to 1: 218 / 255 * 2 - 1 is about 0.71, so the normal leans
    // equally to the side and towards the eye. The light then falls at 45 degrees and gives 0.71
    // of the flat value, about 145.
    ice(1.2f, Color32(218, 128, 218, 255));  // tilted 45 degrees
    Draw();
    const int plain = Pixel({-1.2f, 0, 4}).r;
    // The sun's 0.8 on a white surface met head on: 0.8 * 255 = 204.
    EXPECT_NEAR(plain, 204, 2);
    EXPECT_NEAR(Pixel({0.0f, 0, 4}).r, plain, 3);
    EXPECT_NEAR(Pixel({1.2f, 0, 4}).r, plain * 0.71f, 6) << "lit at 45 degrees";

    // A frozen body's rim: nothing facing the eye, rising to its colour towards the edge.
    const auto body = Add(engine::PrimitiveType::Sphere, {0, 1.4f, 6}, "RimLight", Color::Black(), 2.0f);
    // The body's own colour is black, so the sun adds nothing to it and the pixels show the rim
    // alone.
    body->SetColor("_RimColor", {84.0f / 255.0f, 157.0f / 255.0f, 238.0f / 255.0f, 0.0f});
    body->SetFloat("_RimPower", 4.0f);
    Draw();
    // The body has a radius of 1, so x = 0.99 is just inside its silhouette.
    const Color32 centre = Pixel({0, 1.4f, 6}), edge = Pixel({0.99f, 1.4f, 6});
    EXPECT_LT(centre.b, 10);
    EXPECT_GT(edge.b, 50);
    // The rim's blue is about 2.8 times its red, so the edge has to carry its colour and not just
    // get brighter.
    EXPECT_GT(edge.b, 2 * edge.r);
}

}  // namespace
