/*
 * Builds small UI trees under one canvas, updates the canvases and inspects the draw list that
 * comes out. The checks cover how quads merge into batches, how alpha, clipping and stencil masks
 * show up in batches and vertices, and which canvas counts as the root. A batch refers to a range
 * of indices and these to vertices, so tests identify graphics by position. An update has to run
 * between a change to the tree and a look at the list.
 */
#include "engine/ui/CanvasBatcher.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::Image;
using engine::UIDrawBatch;
using engine::UIDrawList;
using engine::UIStencilOp;
using engine::UITexture;
using engine::Vector2;
using namespace ui_test;

// Images made here have no sprite and use the white texture, so they can share a batch. Giving one
// the shared `sprite` puts it on another texture and splits them.
class CanvasBatcherTest : public testing_support::EngineFixture
{
protected:
    // The centre is measured from the parent's centre, so the left edge is at the centre's x minus
    // half the width.
    Image* MakeImage(engine::SceneObject* parent, const std::string& name, Vector2 center = {},
                     Vector2 size = {100, 100})
    {
        engine::RectTransform* rect = MakeRect(parent, name, size);
        rect->SetAnchoredPosition(center);
        return rect->GetSceneObject()->AddComponent<Image>();
    }

    // Updates the canvases first, since the list describes the tree as it was at the last update.
    // The result is a reference to the list and not a copy, so call this again after each change.
    const UIDrawList& Draw()
    {
        engine::UISystem::Get().UpdateCanvases();
        return canvas->GetComponent<engine::Canvas>()->GetDrawList();
    }

    // The x of the first vertex of each batch, to tell graphics apart by position.
    static std::vector<float> BatchStarts(const UIDrawList& list)
    {
        std::vector<float> xs;
        // Goes from the batch to its first index and from there to the vertex. An image 100 wide
        // centred at -300 reports -350.
        for (const UIDrawBatch& batch : list.batches)
            xs.push_back(list.vertices[list.indices[batch.indexStart]].position.x);
        return xs;
    }

    std::shared_ptr<engine::Sprite> sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(8, 8));
    engine::SceneObject* canvas = MakeCanvas();
};

TEST_F(CanvasBatcherTest, DrawsInSiblingOrderAndMergesNeighboursWithOneTexture)
{
    // D has the same texture as A and B but can't join them, because it must be drawn after C.
    // That leaves three batches, and the 12 indices of the first are two quads of six.
    Image* a = MakeImage(canvas, "A", {-300, 0});
    MakeImage(canvas, "B", {-100, 0});
    Image* c = MakeImage(canvas, "C", {100, 0});
    c->sprite = sprite;
    MakeImage(canvas, "D", {300, 0});

    const UIDrawList& list = Draw();
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_EQ(list.batches[0].indexCount, 12u);  // A and B together
    EXPECT_EQ(list.batches[0].texture.kind, UITexture::Kind::White);
    EXPECT_EQ(list.batches[1].texture.texture, sprite->GetTexture().get());
    EXPECT_EQ(BatchStarts(list), (std::vector<float>{-350, 50, 250}));

    // The order becomes B, C, D, A. D and A now merge, and their batch starts with D at 250. A's
    // depth is its zero-based place in that order, 3.
    a->GetTransform()->SetAsLastSibling();
    EXPECT_EQ(BatchStarts(Draw()), (std::vector<float>{-150, 50, 250}));
    EXPECT_EQ(a->GetDepth(), 3);
}

TEST_F(CanvasBatcherTest, OverlayCanvasSpaceMapsOntoScreenPixels)
{
    MakeImage(canvas, "A", {0, 0}, {200, 100});
    const UIDrawList& list = Draw();
    EXPECT_EQ(list.renderMode, engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_FALSE(list.camera.has_value());
    // The first vertex is the bottom-left corner. The image is centred on the screen centre, (960,
    // 540), so the corner lies half its size away, 100 left and 50 down.
    const engine::Vector3 corner = list.canvasToWorld.MultiplyPoint3x4(list.vertices[0].position);
    EXPECT_FLOAT_EQ(corner.x, 960 - 100);
    EXPECT_FLOAT_EQ(corner.y, 540 - 50);
}

TEST_F(CanvasBatcherTest, CanvasGroupsAndCrossFadesScaleVertexAlpha)
{
    Image* image = MakeImage(canvas, "A");
    // Image and group alpha multiply: 0.5 * 0.5 * 255 = 63.75, stored as 64.
    image->color = {1, 1, 1, 0.5f};
    auto* group = canvas->AddComponent<engine::CanvasGroup>();
    group->alpha = 0.5f;
    EXPECT_EQ(Draw().vertices[0].color.a, 64);

    image->CrossFadeAlpha(0.0f, 1.0f, true);
    // Half of the one-second fade gives a further factor of 0.5: 31.875, stored as 32.
    RunFrames(30, 1.0f / 60);
    EXPECT_EQ(Draw().vertices[0].color.a, 32);
    // One frame more than the fade needs, so rounding in 1/60 can't leave a trace of alpha. A
    // graphic that is fully transparent gets no batch at all.
    RunFrames(31, 1.0f / 60);
    EXPECT_TRUE(Draw().batches.empty());  // nothing left to see

    // A zero duration brings the image back at once, so the empty list below is due to the group's
    // alpha alone.
    image->CrossFadeAlpha(1.0f, 0.0f, true);
    group->alpha = 0.0f;
    EXPECT_TRUE(Draw().batches.empty());
    // The alpha is restored first, which leaves the inactive object as the reason for the last
    // empty list.
    group->alpha = 1.0f;
    image->GetSceneObject()->SetActive(false);
    EXPECT_TRUE(Draw().batches.empty());
}

TEST_F(CanvasBatcherTest, RectMaskClipsItsChildrenAndCullsThoseOutside)
{
    Image* viewport = MakeImage(canvas, "Viewport", {0, 0}, {200, 200});
    // Clips to the viewport's own rectangle, 200 by 200 around the centre, so from -100 to 100.
    // "Inside" covers x 0 to 100 and fits, while "Outside" covers 450 to 550 and is dropped.
    viewport->GetSceneObject()->AddComponent<engine::RectMask2D>();
    MakeImage(viewport->GetSceneObject(), "Inside", {50, 0});
    MakeImage(viewport->GetSceneObject(), "Outside", {500, 0});
    Image* loose = MakeImage(viewport->GetSceneObject(), "Loose", {500, 0});
    // Opts out of the mask, so it is drawn unclipped at the very place where "Outside" is culled.
    loose->maskable = false;

    const UIDrawList& list = Draw();
    // All three share the white texture, so it is the change of clipping that keeps the batches
    // apart.
    ASSERT_EQ(list.batches.size(), 3u);
    EXPECT_FALSE(list.batches[0].clipped);  // the viewport itself
    EXPECT_TRUE(list.batches[1].clipped);
    EXPECT_EQ(list.batches[1].clipRect, engine::Rect(-100, -100, 200, 200));
    EXPECT_EQ(list.batches[1].indexCount, 6u);  // "Outside" is culled
    EXPECT_FALSE(list.batches[2].clipped);
}

TEST_F(CanvasBatcherTest, StencilMaskWrapsItsChildrenInPushAndPop)
{
    Image* maskImage = MakeImage(canvas, "Mask", {0, 0}, {200, 200});
    auto* mask = maskImage->GetSceneObject()->AddComponent<engine::Mask>();
    // Hides the mask's colour, but its shape must still be drawn to mark the stencil.
    mask->showMaskGraphic = false;
    MakeImage(maskImage->GetSceneObject(), "Child")->sprite = sprite;
    MakeImage(canvas, "After");

    const UIDrawList& list = Draw();
    // The mask's shape is drawn twice around the child: once to raise the stencil level from 0 to
    // 1, and once to lower it again. The child tests against level 1, and "After" is back at 0.
    ASSERT_EQ(list.batches.size(), 4u);
    EXPECT_EQ(list.batches[0].stencilOp, UIStencilOp::PushMask);
    EXPECT_EQ(list.batches[0].stencilRef, 0);
    EXPECT_FALSE(list.batches[0].colorWrite);
    EXPECT_EQ(list.batches[1].stencilOp, UIStencilOp::Keep);
    EXPECT_EQ(list.batches[1].stencilRef, 1);
    EXPECT_EQ(list.batches[2].stencilOp, UIStencilOp::PopMask);
    EXPECT_EQ(list.batches[3].stencilRef, 0);
}

TEST_F(CanvasBatcherTest, TextDrawsFromTheGlyphAtlas)
{
    engine::RectTransform* rect = MakeRect(canvas, "Label", {400, 100});
    auto* label = rect->GetSceneObject()->AddComponent<engine::Text>();
    label->text = "Ready";
    label->fontSize = 30;
    // Five letters make five quads of six indices. They all come from one glyph page, so a single
    // batch is enough.
    const UIDrawList& list = Draw();
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture.kind, UITexture::Kind::GlyphPage);
    EXPECT_EQ(list.batches[0].indexCount, 5u * 6u);
}

}  // namespace

namespace {

// A world-space bar under a body with a plain transform: the body's components are looked at on every walk up,
// and a canvas added to or removed from it later still counts at once.
TEST_F(CanvasBatcherTest, ACanvasOnAPlainParentCountsFromItsAdditionUntilItsRemoval)
{
    engine::SceneObject* body = engine::SceneObject::Create("Body");
    engine::RectTransform* bar = MakeRect(nullptr, "Bar");
    bar->SetParent(body->GetTransform(), false);
    auto* barCanvas = bar->GetSceneObject()->AddComponent<engine::Canvas>();
    barCanvas->renderMode = engine::RenderMode::WorldSpace;
    // No canvas sits above it yet, so it is its own root.
    EXPECT_TRUE(barCanvas->IsRootCanvas());
    auto* outer = body->AddComponent<engine::Canvas>();
    // No frame runs between adding the outer canvas and this check, so an answer cached from the
    // first call would be wrong here.
    EXPECT_FALSE(barCanvas->IsRootCanvas());
    EXPECT_EQ(barCanvas->GetRootCanvas(), outer);
    engine::Destroy(outer);
    // Destroy takes effect with the frame, so the outer canvas has to be given one before the bar
    // can be root again.
    RunFrames(1);
    EXPECT_TRUE(barCanvas->IsRootCanvas());
    EXPECT_EQ(barCanvas->GetRootCanvas(), barCanvas);
}

}  // namespace
