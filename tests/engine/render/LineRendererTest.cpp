/*
 * Checks lines, trails and sprites in the world by drawing them into a 32 x 32 texture on black
 * and reading single pixels, or by asking for their bounds and points. The camera stands at the
 * origin and most things are placed at z = 5, where the 60 degree view is about 5.8 units high, so
 * one unit covers about 5.5 pixels and the origin of x and y falls on pixel (16, 16).
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/Sprite.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using engine::Color32;
using engine::Vector3;

class LineRendererTest : public testing_support::EngineFixture
{
protected:
    LineRendererTest()
    {
        camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->targetTexture = std::make_shared<engine::RenderTexture>(32, 32, 24);
        camera->clearFlags = engine::CameraClearFlags::SolidColor;
        camera->backgroundColor = engine::Color::Black();
    }

    // Rows are stored one after another from the bottom up, so a larger y is higher in the
    // picture. It reads the last frame drawn; a test has to run a frame after a change.
    Color32 Pixel(int x, int y) const { return camera->targetTexture->ReadPixels()[std::size_t(y * 32 + x)]; }

    engine::Camera* camera = nullptr;
};

TEST_F(LineRendererTest, DrawsABandThroughItsPoints)
{
    auto* line = engine::SceneObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(0, {-5, 0, 5});
    line->SetPosition(1, {5, 0, 5});
    // Half a unit is a band almost 3 pixels high around row 16, so row 2 stays black.
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = engine::Color::Red();
    RunFrames(1);
    EXPECT_GT(Pixel(16, 16).r, 200);
    EXPECT_EQ(Pixel(16, 2).r, 0);

    // The line has two points; an index past them is logged as an error and adds none.
    line->SetPosition(5, {});
    EXPECT_TRUE(log.HasError("no point 5"));
    line->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(Pixel(16, 16).r, 0);
}

TEST_F(LineRendererTest, ACopiedLineDrawsItsOwnBandBesideTheOriginal)
{
    auto* line = engine::SceneObject::Create("Line")->AddComponent<engine::LineRenderer>();
    const Vector3 points[] = {{-5, 0, 5}, {5, 0, 5}};
    line->SetPositions(points);
    line->startWidth = line->endWidth = 0.5f;
    line->startColor = line->endColor = engine::Color::Red();
    RunFrames(1);
    auto* copy = engine::Instantiate(line, nullptr);
    ASSERT_NE(copy, nullptr);
    // A height of 1.5 units is about 8 pixels, which puts the copy's band on row 24 while the
    // original stays on row 16.
    const Vector3 higher[] = {{-5, 1.5f, 5}, {5, 1.5f, 5}};
    copy->SetPositions(higher);
    RunFrames(1);
    EXPECT_GT(Pixel(16, 16).r, 200);
    EXPECT_GT(Pixel(16, 24).r, 200);
    // The copy has its own points: moving them must leave the original's where they were.
    EXPECT_EQ(line->GetPosition(1), Vector3(5, 0, 5));
}

TEST_F(LineRendererTest, LocalSpacePointsFollowTheObject)
{
    auto* line = engine::SceneObject::Create("Line")->AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    const Vector3 points[] = {{-1, 0, 0}, {1, 0, 0}};
    line->SetPositions(points);
    line->GetTransform()->SetPosition({0, 10, 5});
    // The bounds are in world space, so they include the object's height of 10, while GetPosition
    // below gives back the local point as it was set.
    const auto bounds = line->GetBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->center.y, 10.0f, 1e-4f);
    EXPECT_EQ(line->GetPosition(1), Vector3(1, 0, 0));
}

TEST_F(LineRendererTest, TrailKeepsPointsForItsTimeAndClears)
{
    engine::SceneObject* tracer = engine::SceneObject::Create("Tracer");
    auto* trail = tracer->AddComponent<engine::TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    // Each step moves one unit, far more than minVertexDistance, so each frame adds a point, and
    // takes 0.1 s, so the oldest ones run out on the way.
    for (int i = 0; i < 10; ++i) {
        tracer->GetTransform()->SetPosition({float(i), 0, 5});
        RunFrames(1, 0.1f);
    }
    // Points younger than half a second: the last five frames.
    EXPECT_EQ(trail->GetPositionCount(), 5);
    // Points are ordered from oldest to newest, so the last index holds the place of the tenth
    // step.
    EXPECT_EQ(trail->GetPosition(4), Vector3(9, 0, 5));

    // A move of 0.05 is below the limit of 0.1, so no point is added. The frame lasts just 0.01 s
    // so that no old point runs out and changes the count.
    tracer->GetTransform()->SetPosition({9.05f, 0, 5});
    RunFrames(1, 0.01f);
    EXPECT_EQ(trail->GetPositionCount(), 5) << "moved less than minVertexDistance";

    trail->Clear();
    EXPECT_EQ(trail->GetPositionCount(), 0);
    // Switched off before the next frame, which would otherwise start the trail again at the
    // object's place.
    trail->emitting = false;
    RunFrames(1, 0.1f);
    EXPECT_EQ(trail->GetPositionCount(), 0);
}

TEST_F(LineRendererTest, SpriteIsSizedByItsPixelsPerUnitAroundThePivot)
{
    auto texture = std::make_shared<engine::Texture2D>(64, 32, Color32(0, 255, 0, 255));
    auto* renderer = engine::SceneObject::Create("Sprite")->AddComponent<engine::SpriteRenderer>();
    // At 32 pixels per unit the 64 x 32 texture is 2 units wide and 1 high. The pivot is its
    // bottom left corner, so it reaches right and up from the object.
    renderer->sprite = engine::Sprite::Create(texture, engine::Rect(0, 0, 64, 32), {0.0f, 0.0f}, 32.0f);
    renderer->GetTransform()->SetPosition({0, 0, 5});
    const auto bounds = renderer->GetBounds();
    ASSERT_TRUE(bounds);
    EXPECT_NEAR(bounds->Min().x, 0.0f, 1e-4f);
    EXPECT_NEAR(bounds->Max().x, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds->Max().y, 1.0f, 1e-4f);
    RunFrames(1);
    EXPECT_EQ(Pixel(20, 18), Color32(0, 255, 0, 255)) << "right of and above the pivot";
    EXPECT_EQ(Pixel(10, 10), Color32(0, 0, 0, 255));
}

}  // namespace
