/*
 * Draws small scenes for real and compares single pixels of the result, so it covers the way from
 * scene objects through cameras to textures, PNG files and screenshots. The fixture aims a camera
 * at a 64 x 32 texture; a test adds quads or canvases, runs a frame and reads the texture back.
 * Screenshot tests first let a camera draw to the screen, then ask for the shot before running the
 * frame that writes it, and load the file again. Pixel rows count from the bottom throughout.
 * Checks use pixels well inside a shape, away from its edges.
 */
#include "engine/render/RenderTexture.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/ImageIO.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/render/MaskScene.h"
#include "tests/engine/render/SkinnedQuadScene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <vector>

namespace {

using engine::Color32;
using engine::Vector3;

// Channels are either 0 or 255, so these colours come back exact and can be compared without a
// tolerance.
const Color32 Blue(0, 0, 255, 255);
const Color32 Red(255, 0, 0, 255);

// A camera at the origin looking along +Z into a 64 x 32 texture, over a blue background, with a red unlit quad
// that covers the upper half of its view.
class RenderTextureTest : public testing_support::EngineFixture
{
protected:
    RenderTextureTest()
    {
        target = std::make_shared<engine::RenderTexture>(64, 32, 24);
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->targetTexture = target;
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color(Blue);
    }

    // Makes a quad with its own unlit material, so that its colour reaches the pixels whatever the
    // lights are and changing one quad leaves the others alone. The quad's side is 1, so the scale
    // is its size in world units.
    engine::SceneObject* AddQuad(Vector3 position, Vector3 scale, engine::Color color)
    {
        engine::SceneObject* quad = engine::CreatePrimitive(engine::PrimitiveType::Quad);
        quad->GetTransform()->SetPosition(position);
        quad->GetTransform()->SetLocalScale(scale);
        auto material = std::make_shared<engine::Material>("Unlit/Color");
        material->SetMainColor(color);
        quad->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};
        return quad;
    }

    // Fits pixels of the 64-wide target alone: (32, 17) is index 17 * 64 + 32 = 1120. The column
    // is not checked, and one past 63 would land in the next row.
    static Color32 At(const std::vector<Color32>& pixels, int x, int y) { return pixels[std::size_t(y * 64 + x)]; }

    std::shared_ptr<engine::RenderTexture> target;
    engine::Camera* camera = nullptr;
};

TEST_F(RenderTextureTest, ReadsBackWhatTheCameraSawBottomRowFirst)
{
    // At distance 5 the view is 2 tan(30) 5 = 5.77 high: a quad 3 high centred 1.5 up fills the upper half.
    AddQuad({0, 1.5f, 5}, {20, 3, 1}, engine::Color(Red));
    RunFrames(1);
    const std::vector<Color32> pixels = target->ReadPixels();
    ASSERT_EQ(pixels.size(), 64u * 32u);
    // The quad's lower edge lies on the middle of the view, between rows 15 and 16. Rows 2 and 14
    // are below it and rows 17 and 30 above, which also proves that the list starts at the bottom.
    EXPECT_EQ(At(pixels, 32, 2), Blue);
    EXPECT_EQ(At(pixels, 32, 14), Blue);
    EXPECT_EQ(At(pixels, 32, 17), Red);
    EXPECT_EQ(At(pixels, 5, 30), Red);

    const auto copy = target->ToTexture2D();
    EXPECT_EQ(copy->GetWidth(), 64);
    // The copy must keep the bottom row first as well; turned over, row 30 would be blue.
    EXPECT_EQ(copy->GetPixel(32, 30), Red);
}

// A one-texel checker: filling the view (a texel a pixel) it keeps its contrast; far away (several texels a pixel)
// it samples its smaller levels and reads an even grey instead of a shimmering pick of black and white texels; a
// change of its pixels reaches the distant view too.
TEST_F(RenderTextureTest, DistantTexturesSampleTheirMipLevels)
{
    std::vector<Color32> checker(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
            checker[std::size_t(y * 64 + x)] = (x + y) % 2 ? Color32(255, 255, 255, 255) : Color32(0, 0, 0, 255);
    auto texture = std::make_shared<engine::Texture2D>(64, 32, checker);
    // At distance 5 the view is 11.55 by 5.77, so this quad fills it and 64 x 32 texels meet 64 x
    // 32 pixels. White leaves the texture's own colours untouched.
    engine::SceneObject* quad = AddQuad({0, 0, 5}, {11.55f, 5.77f, 1}, engine::Color::White());
    quad->GetComponent<engine::MeshRenderer>()->GetSharedMaterial()->SetMainTexture(texture);
    // Draws a frame with the scene as it stands and returns the darkest and brightest red value in
    // the middle 8 x 8 pixels. The block is small enough to stay inside the shrunken quad too,
    // which covers about 11 pixels each way.
    const auto spread = [&] {
        RunFrames(1);
        const std::vector<Color32> pixels = target->ReadPixels();
        int lowest = 255, highest = 0;
        for (int x = 28; x < 36; ++x)
            for (int y = 12; y < 20; ++y)
                lowest = std::min<int>(lowest, At(pixels, x, y).r),
                highest = std::max<int>(highest, At(pixels, x, y).r);
        return std::pair(lowest, highest);
    };
    EXPECT_EQ(spread(), std::pair(0, 255)) << "a texel a pixel: the texture itself";

    quad->GetTransform()->SetLocalScale({2.0f, 2.0f, 1.0f});  // three to six texels a pixel
    // Black and white in equal parts average 127.5, so both ends must lie near the middle: above
    // 100 and below 155. Picking single texels would give values near 0 or 255.
    const auto [low, high] = spread();
    EXPECT_GT(low, 100);
    EXPECT_LT(high, 155);

    std::vector<Color32> red(64 * 32, Color32(255, 0, 0, 255));
    texture->SetPixels32(red);
    // The new pixels are applied before the frame runs. The quad is still small, so smaller levels
    // left over from the checker would show grey here.
    texture->Apply();
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red) << "the levels are made again from the new pixels";
}

TEST_F(RenderTextureTest, NearerSurfacesHideFartherOnes)
{
    AddQuad({0, 0, 8}, {20, 20, 1}, engine::Color(Red));
    // At distance 4 this covers about 7 pixels in the centre, so the corner still shows the red
    // quad behind it.
    AddQuad({0, 0, 4}, {1, 1, 1}, engine::Color::Green());
    RunFrames(1);
    const std::vector<Color32> pixels = target->ReadPixels();
    EXPECT_EQ(At(pixels, 32, 16), Color32(0, 255, 0, 255));
    EXPECT_EQ(At(pixels, 2, 2), Red);
}

TEST_F(RenderTextureTest, GraphicsReadPixelsCopiesFromTheActiveTexture)
{
    AddQuad({0, 1.5f, 5}, {20, 3, 1}, engine::Color(Red));
    RunFrames(1);
    // The copy below names no source; it reads from whichever texture is active.
    engine::RenderTexture::SetActive(target);
    engine::Texture2D into(64, 32);
    engine::Graphics::ReadPixels(into, {0, 0, 64, 32});
    into.Apply();
    EXPECT_EQ(into.GetPixel(10, 0), Blue);
    EXPECT_EQ(into.GetPixel(10, 31), Red);

    // A region partly outside the source copies only the overlap, shifted to match.
    engine::Texture2D corner(8, 8, Color32(1, 2, 3, 4));
    // The region starts at (60, 28), so 4 x 4 pixels of it lie inside the 64 x 32 source. They
    // land at (0, 0) to (3, 3), and (5, 5) keeps the fill colour.
    engine::Graphics::ReadPixels(corner, {60, 28, 8, 8});
    EXPECT_EQ(corner.GetPixel(0, 0), Red);
    EXPECT_EQ(corner.GetPixel(5, 5), Color32(1, 2, 3, 4));
    // Here nothing overlaps, and that is reported as an error instead of passing as an empty copy.
    engine::Graphics::ReadPixels(corner, {100, 100, 8, 8});
    EXPECT_TRUE(log.HasError("ReadPixels"));
}

TEST_F(RenderTextureTest, CulledLayersAndDisabledRenderersDrawNothing)
{
    engine::SceneObject* quad = AddQuad({0, 0, 5}, {20, 20, 1}, engine::Color(Red));
    quad->SetLayer(8);
    // Bit 8 off hides the quad's layer, and bit 8 alone further down shows it again. Visibility
    // follows the latest frame, so it is asked after each run.
    camera->cullingMask = ~(1 << 8);
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Blue);
    EXPECT_FALSE(quad->GetComponent<engine::MeshRenderer>()->IsVisible());

    camera->cullingMask = 1 << 8;
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red);
    EXPECT_TRUE(quad->GetComponent<engine::MeshRenderer>()->IsVisible());

    quad->GetComponent<engine::MeshRenderer>()->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Blue);
}

TEST_F(RenderTextureTest, ObjectsOutsideTheViewAreNotDrawn)
{
    engine::SceneObject* behind = AddQuad({0, 0, -5}, {1, 1, 1}, engine::Color(Red));
    // At distance 5 the view reaches 5.77 to either side, so a quad at x 50 is far outside it.
    engine::SceneObject* aside = AddQuad({50, 0, 5}, {1, 1, 1}, engine::Color(Red));
    engine::SceneObject* seen = AddQuad({0, 0, 5}, {1, 1, 1}, engine::Color(Red));
    RunFrames(1);
    EXPECT_FALSE(behind->GetComponent<engine::MeshRenderer>()->IsVisible());
    EXPECT_FALSE(aside->GetComponent<engine::MeshRenderer>()->IsVisible());
    EXPECT_TRUE(seen->GetComponent<engine::MeshRenderer>()->IsVisible());
    // The count shows that the two hidden quads were dropped before drawing, not just clipped
    // away.
    EXPECT_EQ(engine::RenderSystem::Get().GetLastStats().drawCalls, 1);
}

TEST_F(RenderTextureTest, ViewportRectLimitsWhereTheCameraDraws)
{
    AddQuad({0, 0, 5}, {50, 50, 1}, engine::Color(Red));
    // Position and size are fractions of the target: the right half, columns 32 to 63.
    camera->rect = {0.5f, 0.0f, 0.5f, 1.0f};
    // With no clear, the left half keeps the zeros of the new texture, so any drawing that strays
    // into it would show.
    camera->clearFlags = engine::CameraClearFlags::Nothing;
    RunFrames(1);
    const std::vector<Color32> pixels = target->ReadPixels();
    EXPECT_EQ(At(pixels, 10, 16), Color32(0, 0, 0, 0));
    EXPECT_EQ(At(pixels, 50, 16), Red);
}

TEST_F(RenderTextureTest, PngRoundTripKeepsSizeAndOrientation)
{
    AddQuad({0, 1.5f, 5}, {20, 3, 1}, engine::Color(Red));
    RunFrames(1);
    const auto path = DataDir() / "WeaponIcons" / "AK47.png";
    ASSERT_TRUE(engine::ImageIO::WritePNG(path, 64, 32, target->ReadPixels()));
    const auto loaded = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(loaded);
    // The texture takes its name from the file, without folder or extension.
    EXPECT_EQ(loaded->GetName(), "AK47");
    EXPECT_EQ(loaded->GetWidth(), 64);
    EXPECT_EQ(loaded->GetHeight(), 32);
    EXPECT_EQ(loaded->GetPixel(32, 2), Blue);
    EXPECT_EQ(loaded->GetPixel(32, 30), Red);

    // PNG keeps the top row first.
    std::ifstream file(path, std::ios::binary);
    // The PNG signature begins with byte 0x89, so this shows that a real PNG was written.
    EXPECT_EQ(file.get(), 0x89);
}

TEST_F(RenderTextureTest, BadImagesAreReportedNotDecoded)
{
    const std::vector<std::uint8_t> junk = {1, 2, 3, 4};
    EXPECT_EQ(engine::ImageIO::LoadImage(junk), nullptr);
    EXPECT_TRUE(log.HasError("does not decode"));
    // A 4 x 4 image needs 16 pixels and gets 3. The empty result stands for the failure, as the
    // null pointer does when loading.
    EXPECT_TRUE(engine::ImageIO::EncodeToPNG(4, 4, std::vector<Color32>(3)).empty());
    EXPECT_EQ(engine::ImageIO::LoadImageFile(DataDir() / "missing.png"), nullptr);
}

TEST_F(RenderTextureTest, DownscaleAveragesTwoByTwoBlocksDownToOnePixel)
{
    const Color32 black(0, 0, 0, 255), white(255, 255, 255, 255), clear(0, 0, 0, 0);
    // A 5 x 3 checker, bottom row first, with a transparent last column that the halving leaves out.
    std::vector<Color32> checker;
    // Colours alternate by x + y, so a 2 x 2 block holds two black and two white pixels: 510 / 4 =
    // 127.5, rounded to 128. Were column 4 averaged in, its zero alpha would pull the result below
    // 255.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            checker.push_back(x == 4 ? clear : (x + y) % 2 ? white : black);
    const struct
    {
        int halvings, width, height;
        Color32 firstPixel;
    } cases[] = {
        {0, 5, 3, black},
        {1, 2, 1, Color32(128, 128, 128, 255)},
        {5, 1, 1, Color32(128, 128, 128, 255)},  // stops at one pixel
    };
    for (const auto& expected : cases) {
        // Downscale writes the new size back into these two, so they start from 5 x 3 again for
        // every case. One halving gives 2 x 1, the second 1 x 1, and the other three of the five
        // asked for change nothing.
        int width = 5, height = 3;
        const std::vector<Color32> scaled = engine::ImageIO::Downscale(checker, width, height, expected.halvings);
        EXPECT_EQ(width, expected.width) << expected.halvings;
        EXPECT_EQ(height, expected.height) << expected.halvings;
        ASSERT_EQ(scaled.size(), std::size_t(width * height));
        EXPECT_EQ(scaled[0], expected.firstPixel) << expected.halvings;
    }
    int width = 2, height = 2;
    const std::vector<Color32> corners = {Color32(200, 0, 0, 255), Color32(0, 100, 0, 255), Color32(0, 0, 40, 255),
                                          Color32(0, 0, 0, 255)};
    // Channels are averaged separately: 200 / 4 = 50, 100 / 4 = 25, 40 / 4 = 10, and the alpha
    // stays 255.
    EXPECT_EQ(engine::ImageIO::Downscale(corners, width, height, 1)[0], Color32(50, 25, 10, 255));
}

TEST_F(RenderTextureTest, HeadlessScreenshotWritesTheScreen)
{
    // With no target texture the camera draws to the screen, which is what a screenshot captures.
    camera->targetTexture = nullptr;
    engine::Screen::SetResolution(96, 54, false);
    // The quad spans y -3 to 0 and so fills the lower half of the view: row 5 is red and row 50
    // background.
    AddQuad({0, -1.5f, 5}, {20, 3, 1}, engine::Color(Red));
    const auto path = DataDir() / "shot.png";
    // The request must come before the frame, because the file is written while that frame runs.
    engine::RenderSystem::Get().RequestScreenshot(path);
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetWidth(), 96);
    EXPECT_EQ(shot->GetHeight(), 54);
    EXPECT_EQ(shot->GetPixel(48, 5), Red);
    EXPECT_EQ(shot->GetPixel(48, 50), Blue);
}

TEST_F(RenderTextureTest, HeadlessScreenshotDrawsOverlayCanvasesOnTop)
{
    camera->targetTexture = nullptr;
    engine::Screen::SetResolution(96, 54, false);
    AddQuad({0, 0, 5}, {20, 20, 1}, engine::Color(Red));
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    auto* rect = panel->AddComponent<engine::RectTransform>();
    // Passing false keeps the rect's local values instead of its place in the world.
    rect->SetParent(canvas->GetTransform(), false);
    rect->SetSizeDelta({20, 10});
    // Measured from the centre of the 96 x 54 screen, this puts the image's middle at (18, 27),
    // covering columns 8 to 28.
    rect->SetAnchoredPosition({-30, 0});
    panel->AddComponent<engine::Image>()->color = engine::Color::Green();

    const auto path = DataDir() / "ui.png";
    engine::RenderSystem::Get().RequestScreenshot(path);
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel(18, 27), Color32(0, 255, 0, 255)) << "the image, 30 left of the centre";
    EXPECT_EQ(shot->GetPixel(48, 27), Red);
}

TEST_F(RenderTextureTest, WorldSpaceCanvasesDrawInTheCameraPassBehindNearerThings)
{
    engine::SceneObject* canvas = engine::SceneObject::Create("Health Bar");
    auto* canvasRect = canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>()->renderMode = engine::RenderMode::WorldSpace;
    canvasRect->SetSizeDelta({100, 100});
    canvasRect->SetPosition({0, 0, 5});
    // The canvas is 100 units wide; at a scale of 0.01 that makes 1 world unit, about 5 pixels at
    // distance 5.
    canvasRect->SetLocalScale({0.01f, 0.01f, 0.01f});
    engine::SceneObject* bar = engine::SceneObject::Create("Bar");
    auto* barRect = bar->AddComponent<engine::RectTransform>();
    barRect->SetParent(canvasRect, false);
    barRect->SetSizeDelta({100, 100});
    bar->AddComponent<engine::Image>()->color = engine::Color::Green();

    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Color32(0, 255, 0, 255));

    engine::SceneObject* wall = AddQuad({0, 0, 4}, {0.5f, 0.5f, 1}, engine::Color(Red));
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red) << "the nearer wall hides the canvas";

    // The wall goes first, since its red would otherwise hide whether the canvas is drawn. The
    // layer is set on the canvas object, not on the bar that holds the image.
    wall->SetActive(false);
    canvas->SetLayer(8);
    camera->cullingMask = ~(1 << 8);
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Blue) << "the camera does not see the canvas's layer";
}

TEST_F(RenderTextureTest, SkinnedMeshRendererDrawsItsOwnMeshWithTheObject)
{
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    auto* skinned = body->AddComponent<engine::SkinnedMeshRenderer>();
    skinned->sharedMesh = engine::GetPrimitiveMesh(engine::PrimitiveType::Quad);
    auto material = std::make_shared<engine::Material>("Unlit/Color");
    material->SetMainColor(engine::Color(Red));
    skinned->sharedMaterials = {material};
    // The single bone is the object itself, so the mesh has to follow wherever the body is placed.
    skinned->bones = {body->GetTransform()};
    body->GetTransform()->SetPosition({0, 0, 2});
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red);
}

TEST_F(RenderTextureTest, SkinnedMeshIsDrawnWhereItsBoneMovedIt)
{
    engine::Transform* bone = render_test::BuildSkinnedQuad({0, 0, 2}, engine::Color(Red));
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red);

    // At distance 2 the view reaches 2.31 to either side over 32 pixels, so 1.5 units move the
    // quad about 21 pixels, from column 32 to 53. It is about 14 pixels wide and leaves the middle
    // completely.
    bone->SetLocalPosition({1.5f, 0, 0});
    RunFrames(1);
    const auto pixels = target->ReadPixels();
    EXPECT_EQ(At(pixels, 32, 16), Blue) << "the bone took the quad away from the middle";
    EXPECT_EQ(At(pixels, 53, 16), Red) << "and to the right";
}

TEST_F(RenderTextureTest, TransparentDrawsFollowSortingOrderBeforeDistance)
{
    const auto addGlass = [&](float z, engine::Color color, int order) {
        engine::SceneObject* glass = AddQuad({0, 0, z}, {20, 20, 1}, color);
        auto* renderer = glass->GetComponent<engine::MeshRenderer>();
        // AddQuad gives an opaque material; swapping its shader puts the quad among the
        // transparent draws. The alpha of 1 lets the last one drawn cover the other fully.
        renderer->GetSharedMaterial()->SetShader(engine::Shader::Find("Unlit/Transparent"));
        renderer->sortingOrder = order;
    };
    addGlass(4.0f, engine::Color(1, 0, 0, 1), 1);  // nearer, but drawn first by its order: the far one covers it
    addGlass(6.0f, engine::Color(0, 1, 0, 1), 2);
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Color32(0, 255, 0, 255));
}

TEST_F(RenderTextureTest, RawImageShowsWhatAnotherCameraDrew)
{
    AddQuad({0, 0, 5}, {20, 20, 1}, engine::Color(Red));
    engine::Camera* screenCamera = engine::SceneObject::Create("Screen Camera")->AddComponent<engine::Camera>();
    // This camera sees no layer at all, so red in the shot can come only from the image that shows
    // the other camera's texture.
    screenCamera->cullingMask = 0;
    screenCamera->clearFlags = engine::CameraClearFlags::SolidColor;
    screenCamera->backgroundColor = engine::Color::Black();
    engine::Screen::SetResolution(96, 54, false);
    engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* preview = engine::SceneObject::Create("Preview");
    auto* rect = preview->AddComponent<engine::RectTransform>();
    rect->SetParent(canvas->GetTransform(), false);
    rect->SetSizeDelta({32, 16});
    preview->AddComponent<engine::RawImage>()->texture = target;

    const auto path = DataDir() / "preview.png";
    engine::RenderSystem::Get().RequestScreenshot(path);
    // One frame is enough: the texture is filled before the canvas that shows it is drawn.
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->GetPixel(48, 27), Red) << "the preview in the middle of the screen";
    EXPECT_EQ(shot->GetPixel(5, 5), Color32(0, 0, 0, 255));
}

TEST_F(RenderTextureTest, HeadlessScreenshotCutsCanvasesByTheirMasks)
{
    camera->targetTexture = nullptr;
    render_test::BuildOverlappingMasks();
    const auto path = DataDir() / "masks.png";
    engine::RenderSystem::Get().RequestScreenshot(path);
    RunFrames(1);
    const auto shot = engine::ImageIO::LoadImageFile(path);
    ASSERT_TRUE(shot);
    // The samples on row 27 cross the two masks from left to right; the last one, on row 45, tests
    // a part of a child that its mask cuts off.
    EXPECT_EQ(shot->GetPixel(36, 27), Red) << "left mask only";
    EXPECT_EQ(shot->GetPixel(48, 27), Color32(0, 255, 0, 255)) << "both masks";
    EXPECT_EQ(shot->GetPixel(58, 27), Color32(0, 255, 0, 255)) << "right mask only";
    EXPECT_EQ(shot->GetPixel(75, 27), Blue) << "outside the masks";
    EXPECT_EQ(shot->GetPixel(43, 45), Blue) << "the child outside its mask";
}

TEST_F(RenderTextureTest, AGunCameraWithDepthClearDrawsOverTheSceneByDepthOrder)
{
    constexpr int GunLayer = 9;
    AddQuad({0, 0, 2}, {20, 20, 1}, engine::Color(Red));  // a wall right in front of the player
    // The gun is farther away than the wall, so with a shared depth buffer the wall would hide it.
    engine::SceneObject* gun = AddQuad({0, 0, 4}, {1, 1, 1}, engine::Color::Green());
    gun->SetLayer(GunLayer);
    camera->cullingMask = ~(1 << GunLayer);
    auto* gunCamera = engine::SceneObject::Create("Gun Camera")->AddComponent<engine::Camera>();
    gunCamera->targetTexture = target;
    // Clears the depth and keeps the colours, so the gun is drawn over the wall while the wall
    // stays visible around it.
    gunCamera->clearFlags = engine::CameraClearFlags::Depth;
    gunCamera->cullingMask = 1 << GunLayer;
    gunCamera->depth = 1.0f;
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Color32(0, 255, 0, 255)) << "the gun, drawn after the wall";
    EXPECT_EQ(At(target->ReadPixels(), 2, 2), Red);

    // The main camera now runs second and clears to blue before it draws the wall. Its mask leaves
    // the gun out, so nothing of the gun remains.
    gunCamera->depth = -1.0f;  // now drawn first, then cleared over by the main camera
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 32, 16), Red);
}

TEST_F(RenderTextureTest, CloneFromDescriptorHasTheSameDescription)
{
    const engine::RenderTexture copy(target->GetDescriptor());
    EXPECT_EQ(copy.GetWidth(), 64);
    EXPECT_EQ(copy.GetHeight(), 32);
    EXPECT_EQ(copy.GetDepth(), 24);
    // The copy shares the description but is a texture of its own, with its own id.
    EXPECT_NE(copy.GetId(), target->GetId());
    EXPECT_TRUE(copy.IsRenderTarget());
}

}  // namespace

// The fixture lives in the unnamed namespace above, whose names stay visible for the rest of the
// file, so this test can use it from outside.
TEST_F(RenderTextureTest, TattooLayerLiesOverTheTintByItsAlphaAndMovesWithItsOffset)
{
    // This shader is lit and the test adds no light; full white ambient lets the colours through
    // unchanged for the exact comparisons.
    engine::RenderSystem::Get().environment.ambient = engine::Color::White();
    engine::SceneObject* quad = engine::CreatePrimitive(engine::PrimitiveType::Quad);
    quad->GetTransform()->SetPosition({0, 0, 5});
    quad->GetTransform()->SetLocalScale({4, 4, 1});
    auto material = std::make_shared<engine::Material>("Tattoo");
    material->SetMainColor(engine::Color(Red));
    // Two texels of the same green, the first opaque and the second with zero alpha, so one half
    // of the quad shows the layer and the other the red tint.
    auto layer = std::make_shared<engine::Texture2D>(2, 1);
    layer->SetPixel(0, 0, Color32(0, 255, 0, 255));
    layer->SetPixel(1, 0, Color32(0, 255, 0, 0));
    layer->Apply();
    material->SetTexture("_ceng2", layer);
    quad->GetComponent<engine::MeshRenderer>()->sharedMaterials = {material};

    RunFrames(1);
    std::vector<Color32> pixels = target->ReadPixels();
    // The quad covers about columns 21 to 43, which puts one sample in each half. The checks do
    // not fix which side is green, just that the sides differ and that both are pure colours.
    const Color32 left = At(pixels, 26, 16), right = At(pixels, 38, 16);
    EXPECT_NE(left, right);
    for (const Color32 seen : {left, right})
        EXPECT_TRUE(seen == Red || seen == Color32(0, 255, 0, 255)) << int(seen.r) << "," << int(seen.g);
    EXPECT_EQ(At(pixels, 2, 16), Blue);

    // Half of a two-texel texture is one texel, so the two sides must trade places.
    material->SetTextureOffset("_ceng2", {0.5f, 0.0f});
    RunFrames(1);
    pixels = target->ReadPixels();
    EXPECT_EQ(At(pixels, 26, 16), right);
    EXPECT_EQ(At(pixels, 38, 16), left);

    // Without a layer the tint alone remains, on the side that the first frames checked as well.
    material->SetTexture("_ceng2", nullptr);
    RunFrames(1);
    EXPECT_EQ(At(target->ReadPixels(), 26, 16), Red);
}
