/*
 * Checks custom graphics that fill their own mesh, and the effects that add copies to a finished
 * mesh. The tests change a graphic and read GetMeshes without running a frame, so that call must
 * itself bring the mesh up to date. Two sample graphics serve as subjects: a radar chart built
 * from values, and a legend that reads the chart's mesh while building its own.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "tests/engine/ui/UITestSupport.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Vector2;
using namespace ui_test;

// A radar chart: a fan of triangles whose corners sit at a fraction of the rect's half size, one per value.
class RadarGraphic : public engine::Graphic
{
public:
    void SetValues(std::vector<float> newValues)
    {
        values = std::move(newValues);
        // The values are private to this class, so the base class cannot notice the change;
        // without this call GetMeshes would keep returning the old shape.
        SetVerticesDirty();
    }

protected:
    // Vertex 0 is the centre and vertices 1 to n are the corners. With no values both loops are
    // skipped, the modulo by zero is never reached, and the centre vertex is left without
    // triangles.
    void OnPopulateMesh(engine::VertexHelper& mesh) override
    {
        mesh.Clear();
        const engine::Rect area = GetRectTransform()->GetRect();
        const engine::Color32 tint(color);
        mesh.AddVert({0, 0, 0}, tint, {0.5f, 0.5f});
        for (std::size_t i = 0; i < values.size(); ++i) {
            // Starts straight up and goes clockwise. Five values give 90, 18, -54, -126 and -198
            // degrees.
            const float angle = 90.0f - 360.0f * float(i) / float(values.size());
            const float radians = angle * engine::Mathf::Deg2Rad;
            mesh.AddVert({std::cos(radians) * area.width * 0.5f * values[i],
                          std::sin(radians) * area.height * 0.5f * values[i], 0},
                         tint, {0, 0});
        }
        // The modulo closes the fan. With five values, i = 1 joins corners 1 and 2, and i = 5
        // gives 5 % 5 + 1 = 1, joining the last corner to the first.
        for (int i = 1; i <= int(values.size()); ++i)
            mesh.AddTriangle(0, i, i % int(values.size()) + 1);
    }

private:
    std::vector<float> values;
};

// Draws a marker quad's first corner, then copies another graphic's mesh after it (a legend repeating a chart).
class LegendGraphic : public engine::Graphic
{
public:
    // Has to be set before the legend's mesh is first asked for, since the build dereferences it.
    engine::Graphic* chart = nullptr;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override
    {
        mesh.Clear();
        mesh.AddVert({-1, -1, 0}, engine::Color32(color), {0, 0});
        // Asking for the chart's mesh can start a second build while this one is still open. The
        // marker vertex added above must survive that.
        for (const engine::UIVertex& vertex : chart->GetMeshes()[0].vertices)
            mesh.AddVert(vertex);
    }
};

class GraphicTest : public testing_support::EngineFixture
{
protected:
    engine::SceneObject* canvas = MakeCanvas();
};

TEST_F(GraphicTest, AGraphicBuildsItsOwnMeshAgainWhenMarkedDirty)
{
    auto* radar = MakeRect(canvas, "Radar", {200, 200})->GetSceneObject()->AddComponent<RadarGraphic>();
    radar->SetValues({1, 1, 1, 1, 1});
    // Five corners plus the centre.
    ASSERT_EQ(radar->GetMeshes()[0].vertices.size(), 6u);
    EXPECT_FLOAT_EQ(radar->GetMeshes()[0].vertices[1].position.y, 100);
    radar->SetValues({0.5f, 1, 1, 1, 1});
    EXPECT_FLOAT_EQ(radar->GetMeshes()[0].vertices[1].position.y, 50);
    // Five triangles of three indices.
    EXPECT_EQ(radar->GetMeshes()[0].indices.size(), 15u);
}

TEST_F(GraphicTest, AGraphicBuildingItsMeshMayAskAnotherForItsOwn)
{
    auto* radar = MakeRect(canvas, "Radar", {200, 200})->GetSceneObject()->AddComponent<RadarGraphic>();
    radar->SetValues({1, 1, 1});
    auto* legend = MakeRect(canvas, "Legend", {50, 50})->GetSceneObject()->AddComponent<LegendGraphic>();
    legend->chart = radar;

    const auto& legendMesh = legend->GetMeshes()[0].vertices;
    // One marker vertex plus the chart's four, so legend vertex 2 is the chart's first corner, at
    // the top with y = 100.
    ASSERT_EQ(legendMesh.size(), 5u);
    EXPECT_FLOAT_EQ(legendMesh[0].position.x, -1);
    EXPECT_FLOAT_EQ(legendMesh[2].position.y, 100);
    // The chart must hold its own centre and three corners, with no marker mixed in from the
    // legend's unfinished build.
    ASSERT_EQ(radar->GetMeshes()[0].vertices.size(), 4u);
    EXPECT_FLOAT_EQ(radar->GetMeshes()[0].vertices[0].position.x, 0);
}

TEST_F(GraphicTest, ShadowAndOutlineDrawOffsetCopiesBehindTheGraphic)
{
    auto* image = MakeRect(canvas, "Label", {100, 100})->GetSceneObject()->AddComponent<engine::Image>();
    image->color = {1, 1, 1, 0.5f};
    auto* shadow = image->GetSceneObject()->AddComponent<engine::Shadow>();
    shadow->effectDistance = {3, -3};
    const auto* mesh = &image->GetMeshes()[0];
    ASSERT_EQ(mesh->vertices.size(), 8u);
    EXPECT_FLOAT_EQ(mesh->vertices[0].position.x, -50 + 3);  // the copy comes first, so it is drawn behind
    // The copy is black at about a quarter opacity (0.25 x 255 = 63.75, rounded to 64), lower than
    // the image's own 0.5.
    EXPECT_EQ(mesh->vertices[0].color, engine::Color32(0, 0, 0, 64));
    EXPECT_FLOAT_EQ(mesh->vertices[4].position.x, -50);
    EXPECT_EQ(mesh->indices.size(), 12u);
    // The second quad's indices have to start at 4, because the copy now occupies vertices 0 to 3.
    EXPECT_EQ(mesh->indices[6], 4u);

    shadow->effectDistance = {5, -5};
    EXPECT_FLOAT_EQ(image->GetMeshes()[0].vertices[0].position.x, -45);

    shadow->SetEnabled(false);
    image->GetSceneObject()->AddComponent<engine::Outline>();
    // Fetched again because the mesh is brought up to date by the call, not through the old
    // pointer.
    mesh = &image->GetMeshes()[0];
    // Four outline copies and the original, four vertices each. The original therefore starts at
    // vertex 16, and valid indices stop at 19.
    EXPECT_EQ(mesh->vertices.size(), 5u * 4u);
    EXPECT_FLOAT_EQ(mesh->vertices[16].position.x, -50);  // the original is last
    for (std::uint32_t index : mesh->indices)
        EXPECT_LT(index, 20u);
}

}  // namespace
