#include "game/framework/ui/widgets/SetTexture.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageIO.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

using engine::Vector2;
using ui_test::MeshArea;

// Area of a regular polygon whose corners lie `radius` from its centre.
float RegularArea(int sides, float radius)
{
    return 0.5f * float(sides) * radius * radius * std::sin(2.0f * std::numbers::pi_v<float> / float(sides));
}

class SetTextureTest : public testing_support::EngineFixture
{
protected:
    // A chart in a 200 × 100 rect: its size is 100, so a full corner lies 50 from the centre.
    SetTextureTest()
        : chart(ui_test::MakeRect(ui_test::MakeCanvas(), "Radar", {200, 100})
                    ->GetSceneObject()
                    ->AddComponent<game::SetTexture>())
    {}

    const engine::GraphicMesh& Mesh()
    {
        RunFrames(1);
        return chart->GetMeshes().at(0);
    }

    game::SetTexture* chart;
};

TEST_F(SetTextureTest, DefaultDistancesAreReplacedByAFullTriangle)
{
    const auto& mesh = Mesh();
    EXPECT_FLOAT_EQ(chart->size, 100.0f);
    EXPECT_EQ(chart->VerticesDistances, (std::vector<float>{1, 1, 1, 1}));
    EXPECT_EQ(mesh.vertices.size(), 4u * 4u);  // one quad per corner and one closing the shape
    EXPECT_NEAR(MeshArea(mesh), RegularArea(3, 50), 0.05f);
    // Corner 0 at angle 0 lies on the far side of the centre (the distance runs towards -x from the pivot).
    EXPECT_NEAR(mesh.vertices[1].position.x, -50.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.y, 0.0f, 1e-4f);
    EXPECT_EQ(mesh.vertices[1].uv, Vector2(1, 1));
}

TEST_F(SetTextureTest, DistancesShapeARadarChartAndDirectWritesRedraw)
{
    chart->DrawPolygon(5);
    EXPECT_EQ(chart->VerticesDistances, (std::vector<float>{1, 1, 1, 1, 1, 0}));
    EXPECT_NEAR(MeshArea(Mesh()), RegularArea(5, 50), 0.05f);

    for (float& distance : chart->VerticesDistances)
        distance = 0.5f;
    EXPECT_NEAR(MeshArea(Mesh()), RegularArea(5, 25), 0.05f);
}

TEST_F(SetTextureTest, TheCallersDistancesAreNotChangedByTheBuild)
{
    const std::vector<float> kills{0.3f, 1, 1, 1, 1, 0};
    chart->DrawPolygon(5, kills, 90.0f);
    const auto& mesh = Mesh();
    EXPECT_FLOAT_EQ(chart->VerticesDistances.back(), 0.3f);  // closed on the first corner
    EXPECT_FLOAT_EQ(kills.back(), 0.0f);
    // Corner 0 at 90 degrees, 0.3 of the half size below the centre.
    EXPECT_NEAR(mesh.vertices[1].position.x, 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.vertices[1].position.y, -15.0f, 1e-4f);
}

TEST_F(SetTextureTest, ARingIsThicknessWideAndNeverThickerThanHalfTheSize)
{
    chart->fill = false;
    chart->sides = 4;
    chart->thickness = 10.0f;
    EXPECT_NEAR(MeshArea(Mesh()), RegularArea(4, 50) - RegularArea(4, 40), 0.05f);

    chart->thickness = 80.0f;
    const auto& mesh = Mesh();
    EXPECT_FLOAT_EQ(chart->thickness, 50.0f);
    EXPECT_NEAR(MeshArea(mesh), RegularArea(4, 50), 0.05f);  // the inner edge reaches the centre
}

TEST_F(SetTextureTest, VerticesTakeTheGraphicsColour)
{
    chart->color = {1, 0, 0, 0.5f};
    for (const engine::UIVertex& vertex : Mesh().vertices)
        EXPECT_EQ(vertex.color, engine::Color32(chart->color));
}

// The chart as the player sees it: drawn by the renderer on a 200 × 200 screen (a canvas 1920 units wide), the
// chart 160 pixels wide in the middle.
TEST_F(SetTextureTest, TheRendererDrawsTheChartAndLeavesTheRingOpen)
{
    engine::Camera* camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->clearFlags = engine::CameraClearFlags::SolidColor;
    camera->backgroundColor = engine::Color::Black();
    engine::Screen::SetResolution(200, 200, false);
    RunFrames(1);
    chart->GetRectTransform()->SetSizeDelta({1536, 1536});
    chart->color = engine::Color::Green();
    chart->DrawPolygon(5, {1, 1, 0.2f, 1, 1, 0});
    auto shoot = [this](const char* name) {
        const auto path = DataDir() / name;
        engine::RenderSystem::Get().RequestScreenshot(path);
        RunFrames(1);
        auto shot = engine::ImageIO::LoadImageFile(path);
        EXPECT_TRUE(shot);
        return shot;
    };
    const engine::Color32 green(0, 255, 0, 255), black(0, 0, 0, 255);

    const auto filled = shoot("filled.png");
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->GetPixel(100, 100), green) << "the centre";
    EXPECT_EQ(filled->GetPixel(30, 100), green) << "corner 0, at full distance on the left";
    EXPECT_EQ(filled->GetPixel(5, 100), black) << "beyond corner 0";
    EXPECT_EQ(filled->GetPixel(5, 5), black) << "the screen's corner";

    chart->fill = false;
    chart->thickness = 96.0f;  // 10 pixels
    const auto ring = shoot("ring.png");
    ASSERT_TRUE(ring);
    EXPECT_EQ(ring->GetPixel(100, 100), black) << "the open centre";
    EXPECT_EQ(ring->GetPixel(25, 100), green) << "the band near corner 0";
}

// A chart drawn before its first frame (a panel made in the middle of one, as the leaderboard's outline is) is
// still drawn at its rect's size, and follows the rect when that changes.
TEST_F(SetTextureTest, AChartBuiltBeforeItsFirstFrameHasItsRectsSize)
{
    chart->DrawPolygon(5);
    EXPECT_NEAR(MeshArea(chart->GetMeshes().at(0)), RegularArea(5, 50), 0.05f);
    chart->GetRectTransform()->SetSizeDelta({300, 300});
    EXPECT_NEAR(MeshArea(Mesh()), RegularArea(5, 150), 0.05f);
}

}  // namespace
