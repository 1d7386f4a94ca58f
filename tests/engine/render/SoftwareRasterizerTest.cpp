#include "engine/render/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using engine::Color32;
using engine::RasterVertex;
using engine::Vector4;

// Triangles fanned round an inner point until they cover a 37 x 23 target, drawn additively: every pixel must be
// drawn exactly once, with no gap and no double along the shared edges.
class SharedEdgeTest : public testing::TestWithParam<int>
{};

TEST_P(SharedEdgeTest, FanCoversEveryPixelOnce)
{
    constexpr int Width = 37, Height = 23;
    std::vector<Color32> color(Width * Height, Color32(0, 0, 0, 255));
    engine::RasterTarget target{Width, Height, color.data(), nullptr};
    engine::RasterState state;
    state.blend = engine::RasterBlend::Additive;
    state.cullBack = false;
    state.viewport = {0, 0, Width, Height};

    const int slices = GetParam();
    const auto corner = [](float angle) {
        // A point on a circle wide enough to cover the whole clip square.
        RasterVertex v;
        v.clip = Vector4(std::cos(angle) * 3.0f, std::sin(angle) * 3.0f, 0.0f, 1.0f);
        v.color = engine::Color(0.25f, 0.25f, 0.25f, 1.0f);
        return v;
    };
    RasterVertex centre = corner(0.0f);
    centre.clip = Vector4(0.1f, -0.07f, 0.0f, 1.0f);
    for (int i = 0; i < slices; ++i) {
        const float a0 = float(i) / float(slices) * 6.2831853f, a1 = float(i + 1) / float(slices) * 6.2831853f;
        engine::SoftwareRasterizer::DrawTriangle(target, state, centre, corner(a0), corner(a1));
    }
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            ASSERT_EQ(color[std::size_t(y * Width + x)].r, 64) << x << ", " << y;
}

INSTANTIATE_TEST_SUITE_P(SoftwareRasterizer, SharedEdgeTest, testing::Values(4, 7, 16, 33));

TEST(SoftwareRasterizerTest, NearPlaneClipsWhatIsBehindTheCamera)
{
    std::vector<Color32> color(16, Color32(0, 0, 0, 255));
    engine::RasterTarget target{4, 4, color.data(), nullptr};
    engine::RasterState state;
    state.cullBack = false;
    state.viewport = {0, 0, 4, 4};
    RasterVertex a, b, c;
    a.clip = Vector4(-1, -1, -2, 1);  // nearer than the near plane: z below -w
    b.clip = Vector4(1, -1, -2, 1);
    c.clip = Vector4(0, 1, -2, 1);
    EXPECT_FALSE(engine::SoftwareRasterizer::DrawTriangle(target, state, a, b, c));
    EXPECT_EQ(color[5], Color32(0, 0, 0, 255));
}

}  // namespace
