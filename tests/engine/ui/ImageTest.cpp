/*
 * Checks the geometry an Image builds for its filled, sliced, tiled and aspect-preserving modes,
 * along with alpha hit testing and sprite atlas lookup. Most checks compare the total triangle
 * area with the expected one, and the fill tests also probe single points, because a fill from the
 * wrong side can have the right area. Fields are set directly on the image and the next GetMeshes
 * call has to reflect them, with no frame run in between.
 */
#include "engine/ui/Image.h"

#include "engine/ui/SpriteAtlas.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using engine::Image;
using engine::Vector2;
using namespace ui_test;

// Whether a point lies inside one of the mesh's triangles.
bool MeshCovers(const engine::GraphicMesh& mesh, Vector2 p)
{
    // Twice the signed area of triangle abc: positive if c lies left of the line from a to b,
    // negative if right, zero on it. For (0,0), (1,0), (0,1) it is 1.
    auto side = [](Vector2 a, Vector2 b, Vector2 c) { return (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y); };
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vector2 a(mesh.vertices[mesh.indices[i]].position);
        const Vector2 b(mesh.vertices[mesh.indices[i + 1]].position);
        const Vector2 c(mesh.vertices[mesh.indices[i + 2]].position);
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
        // The point is outside when the signs are mixed. This accepts both winding orders, and a
        // point on an edge counts as covered because zero is neither sign.
        if (!(hasNegative && hasPositive)) return true;
    }
    return false;
}

class ImageTest : public testing_support::EngineFixture
{
protected:
    Image* MakeImage(Vector2 size)
    {
        engine::RectTransform* rect = MakeRect(canvas, "Image", size);
        return rect->GetSceneObject()->AddComponent<Image>();
    }

    // The sprite covers the whole texture. The border is in texture pixels and defaults to none.
    static std::shared_ptr<engine::Sprite> MakeSprite(int width, int height, engine::Vector4 border = {})
    {
        auto texture = std::make_shared<engine::Texture2D>(width, height);
        return engine::Sprite::Create(texture, {0, 0, float(width), float(height)}, {0.5f, 0.5f}, 100.0f, border);
    }

    engine::SceneObject* canvas = MakeCanvas();
};

// One fill setting with its expected result. The probe points run from (0, 0) at the bottom left
// to (1, 1) at the top right, independent of the rect's size.
struct FillCase
{
    Image::FillMethod method;
    // Which side or corner the fill starts from, depending on the method: 1 is the right side for
    // Horizontal and the top for Vertical.
    int origin;
    bool clockwise;
    float amount;
    float expectedArea;  // fraction of the rect
    Vector2 inside;      // normalised points the fill must and must not cover
    Vector2 outside;
};

// ImageTest already brings in the googletest base class, so only the parameter interface is added;
// TestWithParam would bring in a second copy of that base.
class ImageFillTest : public ImageTest, public ::testing::WithParamInterface<FillCase>
{};

TEST_P(ImageFillTest, CoversTheFractionOfTheRectFromItsOrigin)
{
    const FillCase& c = GetParam();
    Image* image = MakeImage({200, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->fillAmount = c.amount;
    const auto& meshes = image->GetMeshes();
    ASSERT_EQ(meshes.size(), 1u);
    // The rect is deliberately not square. A Radial360 amount of 0.125 must still cover an eighth,
    // 2500 of 20000, so the sweep has to cut a 100x50 quadrant along its diagonal instead of at a
    // true 45 degrees.
    EXPECT_NEAR(MeshArea(meshes[0]) / (200 * 100), c.expectedArea, 1e-3f);
    // Maps a normalised point into the rect centred on the origin: (0.25, 0.25) becomes (-50,
    // -25).
    auto toLocal = [](Vector2 n) { return Vector2{-100 + 200 * n.x, -50 + 100 * n.y}; };
    EXPECT_TRUE(MeshCovers(meshes[0], toLocal(c.inside)));
    EXPECT_FALSE(MeshCovers(meshes[0], toLocal(c.outside)));
}

using M = Image::FillMethod;
// The rows vary origin and direction as well as method, pairing mirrored settings with swapped
// probe points. In the last row the rect is full, so its outside point, (2, 2), maps to (300,
// 150), beyond the rect.
INSTANTIATE_TEST_SUITE_P(
    Image, ImageFillTest,
    ::testing::Values(FillCase{M::Horizontal, 0, true, 0.3f, 0.3f, {0.1f, 0.5f}, {0.4f, 0.5f}},
                      FillCase{M::Horizontal, 1, true, 0.3f, 0.3f, {0.9f, 0.5f}, {0.6f, 0.5f}},
                      FillCase{M::Vertical, 0, true, 0.25f, 0.25f, {0.5f, 0.1f}, {0.5f, 0.4f}},
                      FillCase{M::Vertical, 1, true, 0.25f, 0.25f, {0.5f, 0.9f}, {0.5f, 0.6f}},
                      // Radial 90 from the bottom-left corner: clockwise starts along the left edge.
                      FillCase{M::Radial90, 0, true, 0.5f, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},
                      FillCase{M::Radial90, 0, false, 0.5f, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
                      FillCase{M::Radial90, 2, true, 0.5f, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
                      // Radial 180 from the bottom edge: clockwise sweeps the left half first.
                      FillCase{M::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},
                      FillCase{M::Radial180, 0, true, 0.25f, 0.25f, {0.1f, 0.5f}, {0.4f, 0.9f}},
                      FillCase{M::Radial180, 1, false, 0.5f, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
                      // Radial 360 from the bottom: a clockwise quarter is the bottom-left quadrant.
                      FillCase{M::Radial360, 0, true, 0.25f, 0.25f, {0.25f, 0.25f}, {0.75f, 0.25f}},
                      FillCase{M::Radial360, 0, false, 0.25f, 0.25f, {0.75f, 0.25f}, {0.25f, 0.25f}},
                      FillCase{M::Radial360, 2, true, 0.5f, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
                      FillCase{M::Radial360, 0, true, 0.125f, 0.125f, {0.4f, 0.1f}, {0.1f, 0.4f}},
                      FillCase{M::Radial360, 3, true, 0.75f, 0.75f, {0.75f, 0.25f}, {0.25f, 0.25f}},
                      FillCase{M::Radial360, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}, {2.0f, 2.0f}}));

TEST_F(ImageTest, RebuildsWhenAFieldChangesAndOnlyThen)
{
    Image* image = MakeImage({100, 100});
    image->type = Image::Type::Filled;
    image->fillMethod = Image::FillMethod::Horizontal;
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 10000, 1e-2f);
    // An unchanged vertex address on the second call indicates that the mesh was not built anew.
    const auto* before = image->GetMeshes()[0].vertices.data();
    EXPECT_EQ(image->GetMeshes()[0].vertices.data(), before);

    image->fillAmount = 0.5f;
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 5000, 1e-2f);
    image->fillAmount = 0.0f;
    // An empty fill still has a mesh entry, but one without triangles.
    EXPECT_TRUE(image->GetMeshes()[0].indices.empty());
    image->fillAmount = 7.0f;  // clamped
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 10000, 1e-2f);
    // The fill amount is still 7 and counts as full, so the area follows the new rect: 50 x 100.
    image->GetRectTransform()->SetSizeDelta({50, 100});
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 5000, 1e-2f);
}

TEST_F(ImageTest, SlicesKeepTheBorderSizeAndSkipTheCentreWhenAsked)
{
    Image* image = MakeImage({300, 100});
    image->sprite = MakeSprite(40, 40, {10, 10, 10, 10});
    image->type = Image::Type::Sliced;
    const auto& mesh = image->GetMeshes()[0];
    // Three columns by three rows of quads, with four separate vertices each.
    EXPECT_EQ(mesh.vertices.size(), 9u * 4u);
    EXPECT_NEAR(MeshArea(mesh), 300 * 100, 1e-2f);
    // The bottom-left corner quad is 10 x 10 with the sprite's corner UVs.
    EXPECT_FLOAT_EQ(mesh.vertices[0].position.x, -150);
    // Vertex 2 is the corner opposite vertex 0 in the first quad: -150 + 10 = -140. In the texture
    // that is pixel 10 of 40, so u is 0.25.
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, -140);
    EXPECT_FLOAT_EQ(mesh.vertices[2].uv.x, 0.25f);

    image->fillCenter = false;
    // The centre left out is the rect less a border of 10 on every side, 280 x 80, which leaves
    // 7600.
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 300 * 100 - 280 * 80, 1e-2f);

    // A rect narrower than both borders squeezes them instead of overlapping.
    image->GetRectTransform()->SetSizeDelta({10, 100});
    // The two side borders need 20 units but the rect has 10. Overlapping quads would add up to
    // more than the rect's area of 1000.
    image->fillCenter = true;
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 10 * 100, 1e-2f);
}

TEST_F(ImageTest, TilesRepeatTheSpriteAndCutTheLastTile)
{
    Image* image = MakeImage({250, 100});
    image->sprite = MakeSprite(100, 100);
    image->type = Image::Type::Tiled;
    const auto& mesh = image->GetMeshes()[0];
    // A width of 250 takes tiles of 100, 100 and 50.
    EXPECT_EQ(mesh.vertices.size(), 3u * 4u);
    EXPECT_NEAR(MeshArea(mesh), 250 * 100, 1e-2f);
    EXPECT_FLOAT_EQ(mesh.vertices.back().uv.x, 0.5f);  // the last tile shows half the sprite
}

TEST_F(ImageTest, PreservesAspectAndSetsItsNativeSize)
{
    Image* image = MakeImage({200, 200});
    image->sprite = MakeSprite(100, 50);
    image->preserveAspect = true;
    // The sprite is twice as wide as high, so in a 200 x 200 rect it is drawn 200 x 100.
    EXPECT_NEAR(MeshArea(image->GetMeshes()[0]), 200 * 100, 1e-2f);

    image->SetNativeSize();
    EXPECT_EQ(image->GetRectTransform()->GetSizeDelta(), Vector2(100, 50));
    EXPECT_FLOAT_EQ(image->GetPreferredWidth(), 100);
}

TEST_F(ImageTest, AlphaThresholdRefusesTransparentPixels)
{
    auto texture = std::make_shared<engine::Texture2D>(2, 1);
    // The other pixel is never written; the check on the right half relies on a new texture being
    // opaque there.
    texture->SetPixel(0, 0, {255, 255, 255, 0});  // left half transparent
    Image* image = MakeImage({200, 100});
    image->sprite = engine::Sprite::Create(texture);
    image->alphaHitTestMinimumThreshold = 0.5f;
    const engine::Vector3 centre = image->GetTransform()->GetPosition();
    // The image is 200 wide, so 80 to the left of the centre falls on the transparent pixel and 80
    // to the right on the other. The canvas is an overlay, so world positions serve as screen
    // points and no camera is passed.
    EXPECT_FALSE(image->IsRaycastLocationValid({centre.x - 80, centre.y}, nullptr));
    EXPECT_TRUE(image->IsRaycastLocationValid({centre.x + 80, centre.y}, nullptr));
    // At zero the alpha no longer matters and the transparent half accepts hits too.
    image->alphaHitTestMinimumThreshold = 0.0f;
    EXPECT_TRUE(image->IsRaycastLocationValid({centre.x - 80, centre.y}, nullptr));
}

TEST(SpriteAtlas, FindsSpritesByNameAndComputesTheirUVs)
{
    auto texture = std::make_shared<engine::Texture2D>(64, 32);
    engine::SpriteAtlas atlas("AvatarAtlas");
    auto sprite = engine::Sprite::Create(texture, {32, 0, 32, 32}, {0.5f, 0.5f}, 100.0f, {4, 4, 4, 4});
    // Named before it is added, because the atlas finds a sprite by its own name.
    sprite->SetName("7");
    atlas.Add(sprite);
    ASSERT_EQ(atlas.GetSprite("7"), sprite);
    EXPECT_EQ(atlas.GetSprite("8"), nullptr);
    // The sprite is the right half of a 64 x 32 texture, so u runs from 32/64 to 64/64 and v over
    // the full height.
    EXPECT_EQ(sprite->GetOuterUV(), engine::Vector4(0.5f, 0.0f, 1.0f, 1.0f));
    // The border of 4 moves each side inwards: 32 + 4 = 36 and 64 - 4 = 60 across, 4 and 28
    // upwards.
    EXPECT_EQ(sprite->GetInnerUV(), engine::Vector4(36.0f / 64, 4.0f / 32, 60.0f / 64, 28.0f / 32));
}

}  // namespace
